/*
 * Keeps the flashlight's beam aligned with the camera while carried. The first frame finds the
 * light and saves its local position, PickUp starts the follow routine, and Throw stops it and
 * puts the light back.
 */
#include "items/ItemSenter.h"

#include "items/FlashlightAdjust.h"
#include "items/ItemHolder.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace jm {

using namespace jm::platform;

void ItemSenter::OnFirstFrame() {
  ItemPickUp::OnFirstFrame();
  senterLight = object().GetComponentInChildren<FlashlightAdjust>(true);
  if (FlashlightAdjust* light = senterLight.get()) lightPos = light->transform().localPosition();
}

void ItemSenter::OnHoldChanged(bool /*held*/) {
  if (FlashlightAdjust* light = senterLight.get()) light->object().SetLayer(platform::Layers::kDefault);
}

void ItemSenter::PickUp() {
  ItemPickUp::PickUp();
  // Ends an earlier routine so that two never drive the light together.
  StopRoutine(rotateTheLight);
  rotateTheLight = StartRoutine(RotateTheLight());
}

Routine ItemSenter::RotateTheLight() {
  while (true) {
    FlashlightAdjust* light = senterLight.get();
    const ItemHolder* p = ItemHolder::holder;
    const Camera* cam = p ? p->mainCam.get() : nullptr;
    if (!light) co_return;
    // Without a camera this pass is skipped but the loop goes on; only a missing light ends it.
    if (cam) light->transform().SetPositionAndRotation(cam->transform().position(), cam->transform().rotation());
    co_await Wait{light->updateInterval};
  }
}

void ItemSenter::Throw() {
  ItemPickUp::Throw();
  // Stopped before the reset, or a later pass would overwrite the restored pose.
  StopRoutine(rotateTheLight);
  if (FlashlightAdjust* light = senterLight.get()) {
    light->transform().SetLocalPosition(lightPos);
    light->transform().SetLocalRotation(Quat(1, 0, 0, 0));
  }
}

}  // namespace jm
