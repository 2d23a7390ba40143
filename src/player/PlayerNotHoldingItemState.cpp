/*
 * Runs the player while the hand is empty. UpdateState casts a ray and, by the tag it hits, marks
 * an item, hands over to the NPC state or clears the marks. Interact then works on the
 * raycastedItem and raycastedInteractor that the last update left in the Player, and taking an
 * item ends in a switch to the holding state.
 */
#include "player/PlayerNotHoldingItemState.h"

#include "items/Interactor.h"
#include "items/Item.h"
#include "items/ItemPickUp.h"
#include "player/LookTarget.h"
#include "player/Player.h"
#include "player/PlayerInventory.h"
#include "player/PlayerStateManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace jm {

using namespace jm::platform;

void PlayerNotHoldingItemState::EnterState() { playerState->player().playerStateEnum = PlayerState::NotHoldItemState; }

void PlayerNotHoldingItemState::ExitState() { Reset(); }

void PlayerNotHoldingItemState::UpdateState() {
  Player& p = playerState->player();
  const auto ray = p.PerformRaycast(p.itemLayer);
  if (ray && ray->object && ray->object->CompareTag("Item")) HandleItem(*ray->collider);
  else if (ray && ray->object && ray->object->CompareTag("Npc")) playerState->SwitchState(playerState->facingNpcState);
  else Reset();
}

void PlayerNotHoldingItemState::HandleItem(Collider& collider) {
  Player& p = playerState->player();
  LookTarget::Aim(p, collider);
  if (Item* item = p.raycastedItem.get()) item->SetOutline(true);
  if (Interactor* i = p.raycastedInteractor.get()) {
    p.SetCrosshairName(i->object().name());
    p.SetInteractButton(true);
  }
}

void PlayerNotHoldingItemState::Reset() {
  Player& p = playerState->player();
  // Switched off while the reference still exists; once it is reset, nothing here could reach the
  // outlined item.
  if (Item* item = p.raycastedItem.get()) item->SetOutline(false);
  p.raycastedItem.reset();
  p.raycastedInteractor.reset();
  p.SetCrosshairName("");
  p.SetInteractButton(false);
}

void PlayerNotHoldingItemState::Interact() {
  Player& p = playerState->player();
  Interactor* interactor = p.raycastedInteractor.get();
  if (!interactor) return;
  // The item may move into the bag during the call; look at it first.
  auto* pickUp = dynamic_cast<ItemPickUp*>(p.raycastedItem.get());
  interactor->CallInteract();
  if (!pickUp) return;
  if (!p.holdItem) return;  // nothing came into the hand: the holding state always holds an item
  // The slot takes over holdItem and is recounted before the switch, so the holding state finds
  // the bag up to date.
  if (PlayerInventory* bag = p.playerInventory.get()) bag->PickItem(true);
  playerState->SwitchState(playerState->holdingItemState);
}

}  // namespace jm
