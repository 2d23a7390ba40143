/*
 * Switches the pig's event on and off: StartEvent activates the scene object, sends the pig to the
 * grave and sets the candle near it, and StopEvent hides them again. Both update isActive, which
 * ObjectBabi and EventManager test before they act.
 */
#include "events/EventBabiNgepet.h"

#include "events/ObjectBabi.h"
#include "events/SmokePuff.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace jm {

using namespace jm::platform;

void EventBabiNgepet::StartEvent(SceneObject& posGrave) {
  const Quat r = posGrave.transform().rotation();
  const Vec3 e = posGrave.transform().eulerAngles();
  Log::Info("Babi Ngepet grave rotation ({:.1f}, {:.1f}, {:.1f}), ({:.3f}, {:.3f}, {:.3f}, {:.3f})", e.x, e.y, e.z,
            r.x, r.y, r.z, r.w);
  object().SetActive(true);
  isActive = true;
  const Vec3 grave = posGrave.transform().position();
  ObjectBabi* babi = objectBabi.get();
  if (babi) babi->SetTarget(grave);
  if (SceneObject* candle = objectLilin.get()) candle->transform().SetPosition(grave + offsetPosition);
  // The position is read after SetTarget, so the smoke appears where the pig now stands, which the
  // snap to the mesh can shift from the grave.
  if (babi) SmokePuff::Spawn(effectSmoke, babi->transform().position());
}

void EventBabiNgepet::StopEvent() {
  if (const ObjectBabi* babi = objectBabi.get()) SmokePuff::Spawn(effectSmoke, babi->transform().position());
  if (const SceneObject* candle = objectLilin.get()) SmokePuff::Spawn(effectSmoke, candle->transform().position());
  isActive = false;
  object().SetActive(false);
}

}  // namespace jm
