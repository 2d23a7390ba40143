#pragma once
// One interaction state of the player: entered, run every frame, exited.
namespace jm {

class PlayerStateManager;

class PlayerBaseState {
 public:
  explicit PlayerBaseState(PlayerStateManager& owner) : playerState(&owner) {}
  virtual ~PlayerBaseState() = default;
  PlayerBaseState(const PlayerBaseState&) = delete;
  PlayerBaseState& operator=(const PlayerBaseState&) = delete;

  PlayerStateManager* playerState;

  virtual void EnterState() = 0;
  virtual void UpdateState() = 0;
  virtual void ExitState() = 0;
};

}  // namespace jm
