#include "items/ItemInteractRotate.h"

#include <cmath>

#include "items/ItemPickUpInteract.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "player/Player.h"
#include "settings/AudioManager.h"
#include "shift/ShowNotif.h"

namespace jm {

using namespace jm::platform;

void ItemInteractRotate::OnFirstFrame() {
  originalRotation = transform().rotation();
  if (startOpen && !isOpened) {
    transform().SetRotation(OpenRotation());
    isOpened = true;
  }
}

bool ItemInteractRotate::IsLocked() const { return key && !isKeyAttached; }

void ItemInteractRotate::Interacted() {
  if (IsLocked()) {
    Player* p = Player::player;
    ItemPickUpInteract* k = key.get();
    if (p && k && p->holdItem.get() == k) {
      k->UseKey(keyPos.get());
      isKeyAttached = true;
    } else if (ShowNotif* notif = ShowNotif::instance) {
      notif->ShowNotikasi(kNeedKey, 1);
    }
    return;
  }
  Turn();
}

Quat ItemInteractRotate::OpenRotation() const {
  return EulerToQuat(WithAxisAngle(transform().eulerAngles(), axisnya, targetAngle));
}

void ItemInteractRotate::Turn() {
  TweenService& tweens = Engine::Current().tweens();
  tweens.KillAll(object());
  const Quat from = transform().rotation();
  const Quat to = isOpened ? originalRotation : OpenRotation();
  turn_ = tweens
              .Value(0, 1, rotateDuration,
                     [this, from, to](float t) { transform().SetRotation(glm::normalize(glm::slerp(from, to, t))); })
              .SetEase(Ease::Linear)
              .SetTarget(&object());
  if (AudioManager* audio = AudioManager::instance) audio->PlaySFX(isOpened ? "Close Door" : "Open Door", true);
  isOpened = !isOpened;
}

bool ItemInteractRotate::WalkerNear() const {
  for (const NavAgent* agent : NavAgent::Active()) {
    if (!agent->IsActiveAndEnabled() || !agent->hasPath() || agent->hasArrived() || agent->isStopped()) continue;
    const Vec3 d = agent->transform().position() - doorway;
    if (std::abs(d.y) < 1.5f && d.x * d.x + d.z * d.z < walkerReach * walkerReach) return true;
  }
  return false;
}

void ItemInteractRotate::Tick(float /*dt*/) {
  // A lock keeps the player out, not what walks the mesh: it swings the door aside.
  if (!isOpened && WalkerNear()) Turn();
}

}  // namespace jm
