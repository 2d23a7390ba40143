#pragma once
// One row of the anomaly board: the sign's name and icon, and the icon (and
// word) of the visitor type it points to.
#include <string>

#include "npc/NpcEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace jm::platform {
class Image;
class Text;
}  // namespace jm::platform

namespace jm {

class ItemViewAnomaly : public platform::CloneableComponent<ItemViewAnomaly>, public platform::ClonedHook {
 public:
  ItemViewAnomaly() = default;

  platform::Ref<platform::Text> textNameAnomaly;
  platform::Ref<platform::Image> imageAnomaly;
  platform::Ref<platform::Image> imageType;
  platform::Ref<platform::Text> textType;  // optional: the type's word under its icon
  NpcType anomalyType = NpcType::Normal;

  void SetUp(const std::string& name, NpcType type, const std::string& iconAnomali, const std::string& iconType);
  void SetTypeWord(const std::string& word);
  void OnCloned(const platform::CloneMap& map) override;
};

}  // namespace jm
