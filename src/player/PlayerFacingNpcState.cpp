#include "player/PlayerFacingNpcState.h"

#include "npc/NpcController.h"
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
  NpcController* npc = collider.object().GetComponentInParent<NpcController>();
  if (!npc) return;  // a collider tagged "Npc" always belongs to a visitor in the authored scene
  p.SetCrosshairName(npc->object().name());
  if (npc->npcData.npcState != NpcState::Waiting) return;
  p.SetInteractButton(true);
  interactAction = [] {
    if (GameManager* gm = GameManager::Instance)
      if (CanvasManager* canvas = gm->canvasManager.get()) canvas->SetPanelDialog(true);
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
