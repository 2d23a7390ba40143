#pragma once
// Base of every character the player meets (visitors, gift givers): knows the
// main camera, found on the first frame. A derived class with first-frame work
// of its own calls NPC::OnFirstFrame first.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Camera;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class NPC : public platform::Component {
 public:
  platform::Fresh<platform::Ref<platform::Camera>> mainCam;  // found as the character starts

  void OnFirstFrame() override;

 protected:
  NPC() = default;
  NPC(const NPC&) = default;
};

}  // namespace jm
