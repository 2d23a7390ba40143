#pragma once
// The definition record of a holdable item: its name (the key the owned-item
// list and the shop use) and its shop price. Shared, read-only, by every copy of
// the item's template.
#include <cstdint>
#include <string>

namespace jm {

class ItemPickUpSO {
 public:
  std::string nameItem;
  std::string itemDescription;
  std::int32_t priceItem = 0;

  bool Matches(const std::string& name) const;
};

}  // namespace jm
