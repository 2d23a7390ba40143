#pragma once
// The player holds an item: stacking, using the tool or operating a fixture.
#include "player/PlayerBaseState.h"

namespace jm::platform {
class Collider;
}

namespace jm {

class PlayerHoldingItemState : public PlayerBaseState {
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
