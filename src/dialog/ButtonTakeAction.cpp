/*
 * Turns a click into a verdict on the current visitor. OnFirstFrame links the button on the same
 * object to TakeAction, which checks that there is a game, a visitor and the Waiting state, in
 * that order, and changes nothing if one is missing.
 */
#include "dialog/ButtonTakeAction.h"

#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "shift/GameManager.h"

namespace jm {

void ButtonTakeAction::OnFirstFrame() {
  platform::Button* button = object().GetComponent<platform::Button>();
  if (!button) {
    platform::Log::Warning("ButtonTakeAction on \"{}\" has no button to listen to", object().name());
    return;
  }
  click_ = Listen(button->onClick, [this] { TakeAction(); });
}

bool ButtonTakeAction::TakeAction() {
  NpcManager* npcs = NpcManager::Instance;
  GameManager* gm = GameManager::Instance;
  NpcController* npc = npcs ? npcs->npcCurrent.get() : nullptr;
  if (!gm || !npcs) {
    platform::Log::Warning("Verdict {} ignored: no game in this scene", ToString(guessNpcType));
    return false;
  }
  if (!npc) {
    platform::Log::Info("Verdict {} ignored: no visitor is present", ToString(guessNpcType));
    return false;
  }
  if (npc->npcData.npcState != NpcState::Waiting) {
    platform::Log::Info("Verdict {} ignored: {} is not waiting yet ({})", ToString(guessNpcType),
                        npc->npcData.npcName, ToString(npc->npcData.npcState));
    return false;
  }
  // The verdict goes in first, while npcCurrent is still the visitor checked above; only then is
  // the place reset and the next visitor called.
  gm->SetNpcAction(guessNpcType);
  npcs->ResetNpc();
  npcs->TrySpawnNpc();
  return true;
}

}  // namespace jm
