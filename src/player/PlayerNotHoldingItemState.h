#pragma once
// The player's hands are empty: looked-at items can be picked up, fixtures operated.
#include "player/PlayerBaseState.h"

namespace jm::platform {
class Collider;
}

namespace jm {

class PlayerNotHoldingItemState : public PlayerBaseState {
 public:
  using PlayerBaseState::PlayerBaseState;

  void EnterState() override;
  void UpdateState() override;
  void ExitState() override;
  void Reset();
  void Interact();
  void HandleItem(platform::Collider& collider);
};

}  // namespace jm
