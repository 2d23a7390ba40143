#pragma once
// The bag: a bar of slot buttons, one selected at a time. The item in the hand
// is the visible item of the selected slot; a slot holds items of one
// definition, up to its stack size.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "player/Inventory.h"

namespace jm::platform {
class SceneObject;
}

namespace jm {

class PlayerInventory : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> inventoryItemPrefabs;
  platform::Ref<platform::SceneObject> inventoryHolder;
  std::int32_t maxInventory = 3;
  std::int32_t selectedInventory = 0;
  std::vector<Inventory> inventories;

  void OnFirstFrame() override;
  void BuildSlots();
  void TasSelected(std::int32_t tasIndex);
  // True for the index of a slot the bag has.
  bool HasSlot(std::int32_t tasIndex) const;
  void PickItem(bool picked);
  void ThrowStacks();
  // The selected slot, or null before the slots are built.
  Inventory* Selected();
};

}  // namespace jm
