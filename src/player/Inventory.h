#pragma once
// One bag slot: its button, the parent its items hang under, the visible item
// and how many items it holds.
#include <cstdint>

#include "platform/core/Object.h"

namespace jm::platform {
class SceneObject;
}

namespace jm {

class InventoryItem;
class ItemPickUp;

struct Inventory {
  platform::Ref<InventoryItem> inventoryItems;
  platform::Ref<platform::SceneObject> tasParent;
  platform::Ref<ItemPickUp> items;
  std::int32_t stacks = 0;
};

}  // namespace jm
