#include "items/ItemRaise.h"

#include "items/ToolPose.h"
#include "platform/core/SceneObject.h"
#include "player/Player.h"
#include "player/SwayAndBobController.h"

namespace jm {

using namespace jm::platform;

void ItemRaise::EnableSwayBob(bool enable) {
  if (Player* p = Player::player)
    if (SwayAndBobController* s = p->swayNBob.get()) s->EnableSwayBob(enable);
}

void ItemRaise::ShowMask(bool show) {
  if (Player* p = Player::player)
    if (SceneObject* mask = p->scannerMask.get()) mask->SetActive(show);
}

void ItemRaise::Use() { ScannerUsed(!isUsing); }

void ItemRaise::ScannerUsed(bool used) {
  if (used) isUsing = true;
  StopRoutine(lerpTransform);
  lerpTransform = StartRoutine(AnimInteract(used));
  EnableSwayBob(!used);
}

Routine ItemRaise::AnimInteract(bool enable) {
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
