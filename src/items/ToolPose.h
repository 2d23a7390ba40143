#pragma once
// The raise and lower motion the hand-held tools share: from the present local
// pose to a target pose over a fixed time, position lerped and rotation slerped.
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace jm::platform {
class Transform;
}

namespace jm {

class ToolPose {
 public:
  static constexpr float kDuration = 0.5f;
  // Moves `t` frame by frame with the scaled clock; the last frame's pose is not
  // the target exactly: the caller snaps it there (it owns what happens next).
  static platform::Routine MoveTo(platform::Transform& t, platform::Vec3 pos, platform::Quat rot);
};

}  // namespace jm
