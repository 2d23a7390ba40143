#pragma once
// A copy of the events' smoke: puffs on its first frame, emits for a moment and
// removes its own scene object once the last particle has faded (or, at the
// latest, after maxSeconds), so copies never pile up over the nights.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace jm::platform {
class SceneObject;
}

namespace jm {

class SmokePuff : public platform::CloneableComponent<SmokePuff> {
 public:
  int burst = 24;           // particles at once
  float emitSeconds = 0.6f;  // then it only fades
  float maxSeconds = 8.0f;

  // An unrotated copy of `effect` at `at`; nothing when there is no template.
  static void Spawn(const platform::Ref<platform::SceneObject>& effect, const platform::Vec3& at);

  void OnFirstFrame() override;
  void Tick(float dt) override;

 private:
  float age_ = 0;
  bool stopped_ = false;
};

}  // namespace jm
