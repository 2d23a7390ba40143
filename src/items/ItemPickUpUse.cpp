#include "items/ItemPickUpUse.h"

#include "player/Player.h"
#include "shift/GameEventManager.h"

namespace jm {

void ItemPickUpUse::OnFirstFrame() {
  if (GameEventManager* events = GameEventManager::instance; events && changeTas_ == 0)
    changeTas_ = events->OnChangeTas.Add([this] { GantiTas(); });
}

void ItemPickUpUse::OnAppQuit() { Unsubscribe(); }

void ItemPickUpUse::OnDestroyed() {
  Unsubscribe();
  ItemPickUp::OnDestroyed();
}

void ItemPickUpUse::Unsubscribe() {
  if (GameEventManager* events = GameEventManager::instance; events && changeTas_ != 0)
    events->OnChangeTas.Remove(changeTas_);
  changeTas_ = 0;
}

void ItemPickUpUse::Interacted() {
  const Player* p = Player::player;
  if (!p) return;
  if (!p->holdItem || p->aimItemPU) PickUp();
  else if (p->holdItem.get() == this) Use();  // never used where it lies in the world
}

}  // namespace jm
