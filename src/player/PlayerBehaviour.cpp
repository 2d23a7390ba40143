/*
 * Turns input callbacks into changes on the player. Move stores the stick value for PlayerMovement
 * to read on its own tick, while the other actions run once per press, on the started phase.
 * Interact goes to the state object that is current; Tas and Throw change the bag first and then,
 * where needed, the state.
 */
#include "player/PlayerBehaviour.h"

#include <glm/geometric.hpp>

#include "items/ItemPickUp.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "player/PlayerInventory.h"
#include "player/PlayerStateManager.h"
#include "platform/core/SceneObject.h"
#include "shift/GameEventManager.h"

namespace jm {

using namespace jm::platform;

void PlayerBehaviour::Move(const InputContext& ctx) {
  player->joystickValue = ctx.cancelled() ? Vec2(0) : ctx.ReadVec2();
  // A length of 0.95 or more makes PlayerMovement sprint: (0, 1) sprints, while (0.6, 0.6) has
  // length 0.85 and walks.
  player->joystickReachHandle = glm::length(player->joystickValue) >= 0.95f;
}

void PlayerBehaviour::Interact(const InputContext& ctx) {
  if (!ctx.started()) return;
  PlayerStateManager& states = *player->stateManager;
  states.CatchUp();
  // Read after CatchUp, so a switch made in that call decides which Interact runs.
  PlayerBaseState* current = states.currentState;
  if (current == &states.notHoldingItemState) states.notHoldingItemState.Interact();
  else if (current == &states.holdingItemState) states.holdingItemState.Interact();
  else if (current == &states.facingNpcState) states.facingNpcState.Interact();
  player->RefreshButtons();
}

void PlayerBehaviour::Tas(const InputContext& ctx, int tasIndex) {
  if (!ctx.started()) return;
  // A key for a slot the bag does not have changes nothing: putting a tool down
  // while it stays in the hand would let its next use overlap the last.
  PlayerInventory* bag = player->playerInventory.get();
  if (!bag || !bag->HasSlot(tasIndex)) return;
  if (GameEventManager* events = GameEventManager::instance) events->ChangeTas();
  bag->TasSelected(tasIndex);
  player->stateManager->SwitchToItemState();
}

void PlayerBehaviour::Throw(const InputContext& ctx) {
  if (!ctx.started()) return;
  ItemPickUp* held = player->holdItem.get();
  PlayerInventory* bag = player->playerInventory.get();
  Inventory* slot = player->SelectedSlot();
  if (!held || !bag || !slot) return;
  held->Throw();
  SceneObject* parent = slot->tasParent.get();
  // Checked after the throw, so it sees what is left: nothing empties the slot, otherwise the
  // first child moves up into the hand.
  if (!parent || parent->children().empty()) {
    bag->PickItem(false);
    player->stateManager->SwitchState(player->stateManager->notHoldingItemState);
    player->SetInteractButton(false);
    player->SetThrowButton(false);
    return;
  }
  ItemPickUp* next = parent->children().front()->GetComponent<ItemPickUp>();
  // holdItem and the slot must name the same item, since TasSelected copies slot.items back into
  // holdItem when the slot is chosen again.
  player->holdItem = next;
  slot->items = next;
  bag->ThrowStacks();
}

}  // namespace jm
