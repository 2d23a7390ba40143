/*
 * Blends from a start pose read once, when the routine begins, so each pose depends on elapsed
 * time alone. `t` stays a reference across suspensions and must outlive the routine.
 */
#include "items/ToolPose.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Transform.h"

namespace jm {

using namespace jm::platform;

Routine ToolPose::MoveTo(Transform& t, Vec3 pos, Quat rot) {
  const Vec3 startPos = t.localPosition();
  const Quat startRot = t.localRotation();
  float elapsed = 0;
  do {
    // At 0.25 s elapsed, k is 0.25 / 0.5 = 0.5: halfway.
    const float k = std::clamp(elapsed / kDuration, 0.0f, 1.0f);
    t.SetLocalPosition(startPos + (pos - startPos) * k);
    t.SetLocalRotation(glm::slerp(startRot, rot, k));
    elapsed += Time::deltaTime();
    co_await NextFrame{};
  } while (elapsed < kDuration);
}

}  // namespace jm
