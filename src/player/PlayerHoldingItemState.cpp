#include "player/PlayerHoldingItemState.h"

#include "items/Interactor.h"
#include "items/Item.h"
#include "items/ItemPickUp.h"
#include "items/ItemPickUpInteract.h"
#include "items/ItemPickUpUse.h"
#include "player/Inventory.h"
#include "player/LookTarget.h"
#include "player/Player.h"
#include "player/PlayerInventory.h"
#include "player/PlayerStateManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace jm {

using namespace jm::platform;

void PlayerHoldingItemState::EnterState() { playerState->player().playerStateEnum = PlayerState::HoldItemState; }

void PlayerHoldingItemState::ExitState() { Reset(); }

void PlayerHoldingItemState::UpdateState() {
  Player& p = playerState->player();
  const auto ray = p.PerformRaycast(p.itemLayer);
  if (ray && ray->object && ray->object->CompareTag("Item")) {
    HandleItem(*ray->collider);
  } else if (ray && ray->object && ray->object->CompareTag("Npc")) {
    // With an item in the hand the visitor is only looked at.
    if (!p.holdItem) playerState->SwitchState(playerState->facingNpcState);
  } else {
    Reset();
  }
}

void PlayerHoldingItemState::HandleItem(Collider& collider) {
  Player& p = playerState->player();
  LookTarget::Aim(p, collider);
  p.SetInteractButton(true);
  if (Item* item = p.raycastedItem.get()) item->SetOutline(true);
  if (Interactor* i = p.raycastedInteractor.get()) p.SetCrosshairName(i->object().name());
  const auto* looked = dynamic_cast<const ItemPickUp*>(p.raycastedItem.get());
  const ItemPickUp* held = p.holdItem.get();
  const Inventory* slot = p.SelectedSlot();
  // Whether what is under the crosshair now stacks on the held item: set anew
  // for every item looked at, so turning from a stone onto another kind clears it.
  p.aimItemPU = looked && held && looked->itemPUSO && looked->SameDefinition(*held) && slot &&
                slot->stacks < looked->itemPUSO->maxStack;
}

void PlayerHoldingItemState::Reset() {
  Player& p = playerState->player();
  if (Item* item = p.raycastedItem.get()) item->SetOutline(false);
  p.raycastedItem.reset();
  p.aimItemPU = false;
  p.raycastedInteractor.reset();
  p.SetCrosshairName("");
  p.SetInteractButton(p.HoldsTool());
}

void PlayerHoldingItemState::Interact() {
  Player& p = playerState->player();
  ItemPickUp* held = p.holdItem.get();
  Interactor* interactor = p.raycastedInteractor.get();
  // A holdable item under the crosshair is stacked onto the held one or left
  // where it lies, whatever is held (a key too): a tool lying in the world is
  // never used in place.
  if (dynamic_cast<ItemPickUp*>(p.raycastedItem.get())) {
    if (p.aimItemPU) {
      if (interactor) interactor->CallInteract();
      if (PlayerInventory* bag = p.playerInventory.get()) bag->PickItem(true);
    } else if (held && p.HoldsTool()) {
      held->Interacted();
    }
    return;
  }
  // A key works the fixture looked at (a locked door takes it).
  if (dynamic_cast<ItemPickUpInteract*>(held)) {
    if (interactor) interactor->CallInteract();
    return;
  }
  // A held tool is used rather than the fixture operated; a plain held item is
  // never re-run on itself, which would hide it while it stays held.
  if (p.HoldsTool()) {
    if (held) held->Interacted();
    return;
  }
  if (interactor) interactor->CallInteract();
}

}  // namespace jm
