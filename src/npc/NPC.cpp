/*
 * Looks up the main camera once, for derived characters to use.
 */
#include "npc/NPC.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace jm {

void NPC::OnFirstFrame() {
  mainCam = platform::Camera::Main();
}

}  // namespace jm
