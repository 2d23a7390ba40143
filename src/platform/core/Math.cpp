/*
 * Converts between Euler degrees and quaternions and supplies small scalar, angle and vector
 * helpers. QuatToEuler reads the angles back out of the matrix that EulerToQuat's Y * X * Z
 * product gives, so the two must keep the same order.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace jm::platform {

Quat EulerToQuat(const Vec3& d) {
  const Vec3 r = glm::radians(d);
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

static float Wrap360(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  // A tiny negative such as -1e-6 plus 360 rounds to exactly 360 in a float, and this step turns
  // it into 0.
  if (w >= 360.0f) w -= 360.0f;
  return w;
}

Vec3 QuatToEuler(const Quat& qIn) {
  const Mat4 m = glm::mat4_cast(glm::normalize(qIn));
  // m = Ry * Rx * Rz; m[col][row].
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  // The clamp above matters: rounding can push the sine just past 1, where asin gives NaN.
  const float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near 90 degrees of pitch, yaw and roll turn about the same axis, so yaw takes the whole turn
    // and roll is 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  // The zero test prevents a division by zero when maxDelta is negative.
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

float DeltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  // From 350 to 10 the remainder is -340, which becomes 20.
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float MaxAxisScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

}  // namespace jm::platform
