#pragma once
// The crosshair is on an NPC: its name shows, a waiting visitor can be talked to
// and a gift figure opens its offer.
#include <functional>

#include "player/PlayerBaseState.h"

namespace jm::platform {
class Collider;
}

namespace jm {

class OfferNpc;

class PlayerFacingNpcState : public PlayerBaseState {
 public:
  using PlayerBaseState::PlayerBaseState;

  std::function<void()> interactAction;

  void EnterState() override;
  void UpdateState() override;
  void ExitState() override;
  void Reset();
  void Interact();
  void HandleNpc(platform::Collider& collider);
  void HandleNpcRewardAd(OfferNpc& gift);
  void SwitchToItemState();
};

}  // namespace jm
