#include "npc/NPC.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "player/Player.h"

namespace jm {

void NPC::OnFirstFrame() {
  mainCam = platform::Camera::Main();
  player = Player::player;
}

}  // namespace jm
