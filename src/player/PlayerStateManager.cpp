/*
 * Keeps one current state out of three and passes control to it. A switch exits the old state,
 * records the new one and then enters it. Until the first switch there is no current state, so
 * updates do nothing.
 */
#include "player/PlayerStateManager.h"

#include "items/ItemPickUp.h"
#include "platform/core/Log.h"
#include "player/Player.h"

namespace jm {

PlayerStateManager::PlayerStateManager(Player& owner)
    : holdingItemState(*this), notHoldingItemState(*this), facingNpcState(*this), player_(&owner) {}

void PlayerStateManager::SwitchState(PlayerBaseState& state) {
  if (currentState != &state) {
    // Once per change: what the player's view is on (a run's log shows where it looked).
    const char* name = &state == &facingNpcState ? "FacingNPCState"
                       : &state == &holdingItemState ? "HoldItemState"
                                                     : "NotHoldItemState";
    platform::Log::Info("Player state: {}", name);
  }
  // The pointer moves before EnterState runs, so a state that reads currentState while entering
  // finds itself there.
  if (currentState) currentState->ExitState();
  currentState = &state;
  state.EnterState();
}

void PlayerStateManager::UpdateState() {
  if (currentState) currentState->UpdateState();
}

void PlayerStateManager::CatchUp() {
  PlayerBaseState* before = currentState;
  UpdateState();
  // One extra pass at most: a switch made during this second update is first updated on the next
  // call.
  if (currentState != before) UpdateState();
}

void PlayerStateManager::SwitchToItemState() {
  if (player_->holdItem) SwitchState(holdingItemState);
  else SwitchState(notHoldingItemState);
}

}  // namespace jm
