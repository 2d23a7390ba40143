#pragma once
// The man's and woman's visitor templates and the look-part meshes they are
// dressed from: low-poly villagers on a jointed model (VisitorAnimations.h),
// wearing nine look parts with four to six variants each (VisitorLookParts.h).
#include <vector>

#include "npc/SkinMeshNpcSetting.h"

namespace jm::platform {
class Scene;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class DataAsset;

struct VisitorTemplates {
  platform::SceneObject* man = nullptr;
  platform::SceneObject* woman = nullptr;
  std::vector<SkinMeshNpcSetting> looks;  // one setting per gender
};

// `visitor` is the "visitor" section of data/npc.json.
VisitorTemplates BuildVisitorTemplates(platform::Scene& scene, const DataAsset& visitor);

}  // namespace jm
