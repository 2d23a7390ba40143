#pragma once
// A fixture of the house that opens its panel when interacted with: the bed,
// the shop counter, the two boards and the signs.
#include "items/InteractItem.h"
#include "items/Item.h"

namespace jm {

class ItemInteractObject : public Item {
 public:
  InteractItem interactItem = InteractItem::ComingSoon;

  void Interacted() override;
};

}  // namespace jm
