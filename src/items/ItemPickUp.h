#pragma once
// A holdable item in the house; its template is copied for every owned item.
// Holding, using and dropping come with the player's interaction work.
#include <memory>

#include "items/ItemPickUpSO.h"
#include "platform/core/Component.h"

namespace jm {

class ItemPickUp : public platform::CloneableComponent<ItemPickUp> {
 public:
  // Immutable and shared by the template and all its copies.
  std::shared_ptr<const ItemPickUpSO> itemPUSO;
};

}  // namespace jm
