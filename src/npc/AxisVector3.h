#pragma once
// An axis of rotation, shared by the ruqyah-room door and the house doors.
#include <cstdint>

#include "platform/core/Math.h"

namespace jm {

enum class AxisVector3 : std::int32_t { x = 0, y = 1, z = 2 };

// `euler` with the component about `axis` replaced by `angle` (degrees).
inline platform::Vec3 WithAxisAngle(platform::Vec3 euler, AxisVector3 axis, float angle) {
  switch (axis) {
    case AxisVector3::x: euler.x = angle; break;
    case AxisVector3::y: euler.y = angle; break;
    case AxisVector3::z: euler.z = angle; break;
  }
  return euler;
}

}  // namespace jm
