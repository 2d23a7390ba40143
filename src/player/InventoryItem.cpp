/*
 * Fills a slot's references from its own object tree, three by child name and one by component
 * type.
 */
#include "player/InventoryItem.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/Text.h"

namespace jm {

using namespace jm::platform;

void InventoryItem::BindParts() {
  SceneObject& self = object();
  unSelected = self.FindChild("UnSelected");
  // A missing child leaves this reference as it was, whereas unSelected is assigned either way.
  if (SceneObject* icon = self.FindChild("Icon")) iconImage = icon->GetComponent<Image>();
  if (SceneObject* amount = self.FindChild("Amount")) amountText = amount->GetComponent<Text>();
  onScreenButton = self.GetComponentInChildren<OnScreenButton>(true);
}

}  // namespace jm
