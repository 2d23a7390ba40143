/*
 * Answers each footstep signal of the head bob with a sound chosen by a ray cast upwards.
 */
#include "player/Footsteps.h"

#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "player/HeadBobController.h"
#include "settings/AudioManager.h"

namespace jm {

void Footsteps::OnFirstFrame() {
  HeadBobController* bob = object().GetComponent<HeadBobController>();
  if (!bob || footstep_.connected()) return;
  footstep_ = Listen(bob->onFootstep, [this] {
    // Checked at every step, since nothing here drops the connection when the component is
    // disabled.
    if (IsActiveAndEnabled()) Step();
  });
}

bool Footsteps::UnderRoof() const {
  const platform::Physics* physics = platform::Physics::Find();
  // Without physics the step counts as under a roof and sounds like tile.
  if (!physics) return true;
  // The player's own layers leave the mask, so the ray cannot stop at the player's body.
  std::uint32_t mask = platform::Layers::kDefaultRaycastMask;
  for (const char* own : {"Player", "OverlayCam"})
    if (const int layer = platform::Layers::NameToLayer(own); layer >= 0) mask &= ~(1u << layer);
  return physics->Raycast(transform().position(), {0, 1, 0}, roofReach, mask).has_value();
}

std::string Footsteps::Step() {
  const std::string& sound = UnderRoof() ? tileSound : dirtSound;
  if (AudioManager* audio = AudioManager::instance) audio->PlaySFX(sound, true);
  return sound;
}

}  // namespace jm
