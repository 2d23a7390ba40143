#pragma once
// Owns the three interaction states and knows which one is current.
#include "player/PlayerFacingNpcState.h"
#include "player/PlayerHoldingItemState.h"
#include "player/PlayerNotHoldingItemState.h"

namespace jm {

class Player;

class PlayerStateManager {
 public:
  explicit PlayerStateManager(Player& owner);
  PlayerStateManager(const PlayerStateManager&) = delete;
  PlayerStateManager& operator=(const PlayerStateManager&) = delete;

  PlayerHoldingItemState holdingItemState;
  PlayerNotHoldingItemState notHoldingItemState;
  PlayerFacingNpcState facingNpcState;
  PlayerBaseState* currentState = nullptr;

  // Exits the current state (also when it is the same one) and enters `state`.
  void SwitchState(PlayerBaseState& state);
  void UpdateState();
  // Brings the state up to what the view is on now. The frame's update runs
  // after the input, so a press judged by it alone would see the last frame:
  // a visitor who has just started waiting, or a view that has just come onto
  // one, would not answer it. A state entered here reads the view once too.
  void CatchUp();
  // The holding state when an item is held, else the not-holding state.
  void SwitchToItemState();

  Player& player() const { return *player_; }

 private:
  Player* player_;
};

}  // namespace jm
