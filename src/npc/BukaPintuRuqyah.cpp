/*
 * Entering and leaving the volume both feed one toggle, which stops running turns, picks the next
 * turn and sound from isOpened, then flips the flag. The closed pose is taken from the leaf on the
 * first frame, so the leaf must stand shut by then.
 */
#include "npc/BukaPintuRuqyah.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenService.h"
#include "settings/AudioManager.h"

namespace jm {

void BukaPintuRuqyah::OnFirstFrame() {
  if (const platform::SceneObject* leaf = pintunya.get()) originalRotation = leaf->transform().rotation();
}

void BukaPintuRuqyah::OnVolumeEnter(platform::Collider& other) {
  if (other.object().CompareTag("Npc")) BukaPintu();
}

void BukaPintuRuqyah::OnVolumeExit(platform::Collider& other) {
  if (other.object().CompareTag("Npc")) BukaPintu();
}

void BukaPintuRuqyah::BukaPintu() {
  auto& tweens = platform::TweenService::Of(platform::Engine::Current());
  tweens.KillAll(object());
  platform::SceneObject* leaf = pintunya.get();
  // The turn runs on the leaf, so a toggle mid-turn must stop the leaf's tween
  // too, or two turns would fight over it.
  if (leaf) tweens.KillAll(*leaf);
  AudioManager* audio = AudioManager::instance;
  if (isOpened) {
    if (leaf) tweens.Rotation(*leaf, platform::EulerToQuat(platform::QuatToEuler(originalRotation)), rotateDuration);
    if (audio) audio->PlaySFX("Close Door", true);
  } else {
    // The angle replaces the component rather than adding to it: this object at (0, 30, 0) with
    // axis y and angle 90 gives (0, 90, 0).
    const platform::Vec3 open = WithAxisAngle(transform().eulerAngles(), axisnya, targetAngle);
    if (leaf) tweens.Rotation(*leaf, platform::EulerToQuat(open), rotateDuration);
    if (audio) audio->PlaySFX("Open Door", true);
  }
  // Flipped as the turn starts, so a toggle mid-turn sends the leaf back the other way.
  isOpened = !isOpened;
}

}  // namespace jm
