#include "player/PlayerStateManager.h"

#include "items/ItemPickUp.h"
#include "player/Player.h"

namespace jm {

PlayerStateManager::PlayerStateManager(Player& owner)
    : holdingItemState(*this), notHoldingItemState(*this), facingNpcState(*this), player_(&owner) {}

void PlayerStateManager::SwitchState(PlayerBaseState& state) {
  if (currentState) currentState->ExitState();
  currentState = &state;
  state.EnterState();
}

void PlayerStateManager::UpdateState() {
  if (currentState) currentState->UpdateState();
}

void PlayerStateManager::SwitchToItemState() {
  if (player_->holdItem) SwitchState(holdingItemState);
  else SwitchState(notHoldingItemState);
}

}  // namespace jm
