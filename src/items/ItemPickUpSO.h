#pragma once
// The definition record of a holdable item: its name (the key the owned-item
// list and the shop use), its shop price, how many fit in one bag slot and the
// slot's icon. Shared, read-only, by every copy of the item's template.
#include <cstdint>
#include <string>

namespace jm {

class ItemPickUpSO {
 public:
  std::string nameItem;
  std::string itemDescription;
  std::int32_t priceItem = 0;
  std::int32_t maxStack = 1;
  std::string iconItem;  // sprite name of the bag slot's icon

  bool Matches(const std::string& name) const;
};

}  // namespace jm
