#include "npc/NPC.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "shift/GameManager.h"

namespace jm {

void NPC::OnFirstFrame() {
  mainCam = platform::Camera::Main();
  if (const GameManager* gm = GameManager::Instance) player = gm->playerObject.get();
}

}  // namespace jm
