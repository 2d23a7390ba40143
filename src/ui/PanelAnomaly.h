#pragma once
// The anomaly board: on its first frame it makes one row per authored sign,
// in order, under its container, each with the icon (and word) of the type
// the sign points to.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/ItemAnomaly.h"

namespace jm::platform {
class SceneObject;
}

namespace jm {

class ItemViewAnomaly;

class PanelAnomaly : public platform::Component {
 public:
  std::vector<ItemAnomaly> listDataAnomaly;
  platform::Ref<ItemViewAnomaly> prefabAnomaly;
  platform::Ref<platform::SceneObject> transformParent;
  std::vector<std::string> typeAnomalySprite;  // by NpcType value
  std::vector<std::string> typeAnomalyWord;    // by NpcType value; optional
  std::vector<platform::Ref<ItemViewAnomaly>> listItemAnomaly;

  void OnFirstFrame() override;
};

}  // namespace jm
