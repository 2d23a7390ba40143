#pragma once
// A key: a holdable item that a locked door takes.
#include "items/ItemPickUp.h"

namespace jm {

class ItemPickUpInteract : public ItemPickUp {
 public:
  ItemPickUpInteract() = default;
  ItemPickUpInteract(const ItemPickUpInteract& o) : ItemPickUp(o) {}
  std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ItemPickUpInteract>(*this); }
};

}  // namespace jm
