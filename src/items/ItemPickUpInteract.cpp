/*
 * Moves the key from the hand into a lock. UseKey starts a routine only if something is held; the
 * routine first detaches the key through LeaveHand, then slides its world pose to the target and
 * parents it there.
 */
#include "items/ItemPickUpInteract.h"

#include "items/ItemHolder.h"
#include "platform/core/Clock.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Outline.h"
#include "shift/Helper.h"

namespace jm {

using namespace jm::platform;

void ItemPickUpInteract::UseKey(SceneObject* keyPos) {
  ItemHolder* p = ItemHolder::holder;
  if (!p || !p->holdItem || !keyPos) return;
  StartRoutine(MoveKeyToHandle(keyPos));
}

void ItemPickUpInteract::LeaveHand() {
  SetOutline(false);
  if (RigidBody* body = rb.get()) body->SetKinematic(true);
  Outline* o = outline.get();
  Helper::EnableAllColliders(o ? o->object() : object(), false);
  Helper::ChangeLayer(object(), Layers::kDefault);
  object().SetParent(nullptr, true);
  ItemHolder* p = ItemHolder::holder;
  if (!p) return;
  p->ReleaseHeld();
}

Routine ItemPickUpInteract::MoveKeyToHandle(Ref<SceneObject> targetPos) {
  LeaveHand();
  // Read after LeaveHand, so the slide starts from the unparented world pose.
  const Vec3 startPos = transform().position();
  const Quat startRot = transform().rotation();
  double elapsed = 0;
  while (elapsed < kInsertSeconds) {
    // Resolved again each frame because the target may vanish between frames; the key then stays
    // where it got to.
    const SceneObject* target = targetPos.get();
    if (!target) co_return;
    const float t = static_cast<float>(glm::clamp(elapsed / kInsertSeconds, 0.0, 1.0));
    transform().SetPosition(startPos + (target->transform().position() - startPos) * t);
    transform().SetRotation(glm::slerp(startRot, target->transform().rotation(), t));
    elapsed += Time::deltaTime();
    co_await NextFrame{};
  }
  if (SceneObject* target = targetPos.get()) {
    // The loop ends before writing t = 1, so this sets the exact pose.
    transform().SetPositionAndRotation(target->transform().position(), target->transform().rotation());
    object().SetParent(target, true);
  }
}

}  // namespace jm
