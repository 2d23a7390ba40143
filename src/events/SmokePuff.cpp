/*
 * Spawn instantiates the template, and age_ then drives the copy: Tick stops the emission once,
 * and from then on the particles still alive decide when the object goes.
 */
#include "events/SmokePuff.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace jm {

using namespace jm::platform;

void SmokePuff::Spawn(const Ref<SceneObject>& effect, const Vec3& at) {
  const SceneObject* t = effect.get();
  if (!t) return;
  t->scene().Instantiate(*t, at, Quat(1, 0, 0, 0));
}

void SmokePuff::OnFirstFrame() {
  if (ParticleSystem* ps = object().GetComponentInChildren<ParticleSystem>()) {
    ps->Emit(burst);
    ps->Play();
  }
}

void SmokePuff::Tick(float dt) {
  age_ += dt;
  ParticleSystem* ps = object().GetComponentInChildren<ParticleSystem>();
  if (ps && !stopped_ && age_ >= emitSeconds) {
    ps->Stop();
    stopped_ = true;
  }
  // A copy that never had a particle system never sets stopped_, so only maxSeconds removes it.
  if ((stopped_ && (!ps || !ps->isAlive())) || age_ >= maxSeconds) scene().Destroy(object());
}

}  // namespace jm
