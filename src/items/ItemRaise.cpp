/*
 * Runs a raised tool's motion and state. Use toggles through ScannerUsed, which replaces any
 * running motion; GantiTas and Throw skip the motion and end the pose at once.
 */
#include "items/ItemRaise.h"

#include "items/ItemHolder.h"
#include "items/ToolPose.h"
#include "platform/core/SceneObject.h"

namespace jm {

using namespace jm::platform;

void ItemRaise::EnableSwayBob(bool enable) {
  if (ItemHolder* p = ItemHolder::holder) p->EnableSwayBob(enable);
}

void ItemRaise::ShowMask(bool show) {
  if (ItemHolder* p = ItemHolder::holder)
    if (SceneObject* mask = p->scannerMask.get()) mask->SetActive(show);
}

void ItemRaise::Use() { ScannerUsed(!isUsing); }

void ItemRaise::ScannerUsed(bool used) {
  // Raising counts as use immediately, but lowering clears the flag only when AnimInteract
  // finishes, so GantiTas can still cut the lowering short.
  if (used) isUsing = true;
  StopRoutine(lerpTransform);
  lerpTransform = StartRoutine(AnimInteract(used));
  EnableSwayBob(!used);
}

Routine ItemRaise::AnimInteract(bool enable) {
  // The mask goes before the tool starts to move down.
  if (!enable) ShowMask(false);
  const Vec3 pos = enable ? targetPosInteract : offsetPos;
  const Quat rot = enable ? targetRotInteract : GetDefaultRotation();
  co_await ToolPose::MoveTo(transform(), pos, rot);
  isUsing = enable;
  transform().SetLocalPosition(pos);
  transform().SetLocalRotation(rot);
  OnPoseReached(enable);
}

void ItemRaise::GantiTas() {
  if (!isUsing) return;
  isUsing = false;
  StopRoutine(lerpTransform);
  EnableSwayBob(true);
  transform().SetLocalPosition(offsetPos);
  transform().SetLocalRotation(GetDefaultRotation());
  OnPutAway();
}

void ItemRaise::Throw() {
  isUsing = false;
  StopRoutine(lerpTransform);
  ShowMask(false);
  EnableSwayBob(true);
  OnPutAway();
  ItemPickUp::Throw();
}

}  // namespace jm
