#pragma once
// The button of one bag slot: a dimming cover while not selected, the item's
// icon, the count, and the on-screen button that presses the slot's digit key.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class SceneObject;
class Image;
class Text;
class OnScreenButton;
}  // namespace jm::platform

namespace jm {

class InventoryItem : public platform::CloneableComponent<InventoryItem> {
 public:
  InventoryItem() = default;

  // Found on the slot's own parts by BindParts.
  platform::Fresh<platform::Ref<platform::SceneObject>> unSelected;
  platform::Fresh<platform::Ref<platform::Image>> iconImage;
  platform::Fresh<platform::Ref<platform::Text>> amountText;
  platform::Fresh<platform::Ref<platform::OnScreenButton>> onScreenButton;

  // A copy of the slot template points at its own parts (found by name).
  void BindParts();
};

}  // namespace jm
