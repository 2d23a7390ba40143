/*
 * Forwards slot changes to the tool and turns an interaction into a pick-up or a use.
 */
#include "items/ItemPickUpUse.h"

#include "items/ItemHolder.h"
#include "shift/GameEventManager.h"

namespace jm {

void ItemPickUpUse::OnFirstFrame() {
  // The connected check keeps a repeated call from subscribing twice.
  if (GameEventManager* events = GameEventManager::instance; events && !changeTas_.connected())
    changeTas_ = Listen(events->OnChangeTas, [this] { GantiTas(); });
}

void ItemPickUpUse::Interacted() {
  const ItemHolder* p = ItemHolder::holder;
  if (!p) return;
  if (!p->holdItem || p->aimItemPU) PickUp();
  else if (p->holdItem.get() == this) Use();  // never used where it lies in the world
}

}  // namespace jm
