/*
 * Swings a door between its closed and open rotations. Interacted and Tick both lead to Turn,
 * which starts a tween and flips isOpened at once, so the flag tells where the leaf is heading,
 * not where it is. Turn also puts the leaf's colliders on passLayer, and Tick puts them back
 * later.
 */
#include "items/ItemInteractRotate.h"

#include <cmath>
#include <vector>

#include "items/ItemHolder.h"
#include "items/ItemPickUpInteract.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavArea.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/TweenService.h"
#include "settings/AudioManager.h"
#include "shift/ShowNotif.h"

namespace jm {

using namespace jm::platform;

void ItemInteractRotate::OnFirstFrame() {
  // Read before startOpen moves the leaf; otherwise closing would return it to the open pose.
  originalRotation = transform().rotation();
  if (startOpen && !isOpened) {
    transform().SetRotation(OpenRotation());
    isOpened = true;
  }
  SyncGate();
}

void ItemInteractRotate::SyncGate() {
  if (platform::NavArea* gate = navGate.get()) gate->SetOpen(!IsLocked());
}

bool ItemInteractRotate::IsLocked() const { return key && !isKeyAttached; }

void ItemInteractRotate::Interacted() {
  if (IsLocked()) {
    ItemHolder* p = ItemHolder::holder;
    ItemPickUpInteract* k = key.get();
    if (p && k && p->holdItem.get() == k) {
      k->UseKey(keyPos.get());
      isKeyAttached = true;
      // Attaching the key has just changed what IsLocked returns, so the gate must be set again
      // here.
      SyncGate();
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
  TweenService& tweens = TweenService::Of(Engine::Current());
  // Ends a swing still running, so that two tweens do not write the rotation at once.
  tweens.KillAll(object());
  const Quat from = transform().rotation();
  const Quat to = isOpened ? originalRotation : OpenRotation();
  turn_ = tweens
              .Value(0, 1, rotateDuration,
                     [this, from, to](float t) { transform().SetRotation(glm::normalize(glm::slerp(from, to, t))); })
              .SetEase(Ease::Linear)
              .SetTarget(&object());
  // isOpened still holds the old state here, so true means the leaf is now closing.
  if (AudioManager* audio = AudioManager::instance) audio->PlaySFX(isOpened ? "Close Door" : "Open Door", true);
  isOpened = !isOpened;
  SetPassing(true);
}

// A leaf swinging through where the player stands would trap them inside it.
void ItemInteractRotate::SetPassing(bool on) {
  if (passLayer < 0 || passing_ == on) return;
  passing_ = on;
  std::vector<Collider*> colliders;
  object().GetComponentsInChildren(colliders, true);
  // The colliders go back to the default layer, not to a remembered one.
  for (Collider* c : colliders) c->object().SetLayer(on ? passLayer : Layers::kDefault);
}

bool ItemInteractRotate::PlayerInTheWay() const {
  const ItemHolder* p = ItemHolder::holder;
  const Physics* physics = Physics::Find();
  if (!p || !physics) return false;
  static thread_local std::vector<Collider*> touching;
  const Vec3 feet = p->transform().position();
  // The three spheres overlap and cover the body from 0.03 to 1.67 above the feet. The mask finds
  // only colliders on passLayer, and passing_, which Tick tests first, is set only when that layer
  // is not negative.
  for (float h : {0.35f, 0.85f, 1.35f}) {
    physics->OverlapSphere(feet + Vec3(0, h, 0), 0.32f, touching, 1u << passLayer);
    for (const Collider* c : touching)
      if (c->object().IsDescendantOf(object())) return true;
  }
  return false;
}

bool ItemInteractRotate::WalkerNear() const {
  for (const NavAgent* agent : NavAgent::Active()) {
    if (!agent->IsActiveAndEnabled() || !agent->hasPath() || agent->hasArrived() || agent->isStopped()) continue;
    const Vec3 d = agent->transform().position() - doorway;
    // Squared distances save a root: with a reach of 1.3, a walker off by 1.0 and 0.8 gives 1.64 <
    // 1.69 and counts as near. The height limit leaves out walkers on another floor.
    if (std::abs(d.y) < 1.5f && d.x * d.x + d.z * d.z < walkerReach * walkerReach) return true;
  }
  return false;
}

void ItemInteractRotate::Tick(float /*dt*/) {
  // A walker coming through swings the door aside; a locked one keeps walkers out as it does the player.
  if (!isOpened && !IsLocked() && WalkerNear()) Turn();
  if (passing_ && !TweenService::Of(Engine::Current()).IsActive(turn_) && !PlayerInTheWay()) SetPassing(false);
}

}  // namespace jm
