#include "player/PlayerFacingNpcState.h"

#include "npc/NpcController.h"
#include "npc/OfferNpc.h"
#include "player/Player.h"
#include "player/PlayerStateManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "shift/GameManager.h"
#include "ui/CanvasManager.h"

namespace jm {

using namespace jm::platform;

void PlayerFacingNpcState::EnterState() { playerState->player().playerStateEnum = PlayerState::FacingNPCState; }

void PlayerFacingNpcState::ExitState() { Reset(); }

void PlayerFacingNpcState::UpdateState() {
  Player& p = playerState->player();
  const auto ray = p.PerformRaycast(p.npcLayer);
  if (ray && ray->object && ray->object->CompareTag("Item")) {
    SwitchToItemState();
  } else if (ray && ray->object && ray->object->CompareTag("Npc")) {
    HandleNpc(*ray->collider);
  } else {
    SwitchToItemState();
    Reset();
  }
}

void PlayerFacingNpcState::SwitchToItemState() { playerState->SwitchToItemState(); }

void PlayerFacingNpcState::HandleNpc(Collider& collider) {
  Player& p = playerState->player();
  if (OfferNpc* gift = collider.object().GetComponentInParent<OfferNpc>()) {
    p.SetCrosshairName(gift->object().name());
    HandleNpcRewardAd(*gift);
    return;
  }
  // A collider tagged "Npc" belongs to a visitor or a gift figure in the authored scene.
  NpcController* npc = collider.object().GetComponentInParent<NpcController>();
  if (npc) p.SetCrosshairName(npc->object().name());
  if (!npc || npc->npcData.npcState != NpcState::Waiting) {
    // A visitor still walking in, or judged and walking off, is not talked to.
    interactAction = nullptr;
    p.SetInteractButton(false);
    return;
  }
  p.SetInteractButton(true);
  interactAction = [] {
    if (GameManager* gm = GameManager::Instance)
      if (CanvasManager* canvas = gm->canvasManager.get()) canvas->SetPanelDialog(true);
  };
}

// The interact button shows for a gift figure too: without it a touch player
// could never open the offer.
void PlayerFacingNpcState::HandleNpcRewardAd(OfferNpc& gift) {
  playerState->player().SetInteractButton(true);
  platform::Ref<OfferNpc> ref(gift);
  interactAction = [ref] {
    if (OfferNpc* g = ref.get()) g->OpenPanel();
  };
}

void PlayerFacingNpcState::Reset() {
  Player& p = playerState->player();
  interactAction = nullptr;
  p.SetCrosshairName("");
  p.SetInteractButton(false);
}

void PlayerFacingNpcState::Interact() {
  if (interactAction) {
    auto action = interactAction;  // the action may reset the state
    action();
  }
}

}  // namespace jm
