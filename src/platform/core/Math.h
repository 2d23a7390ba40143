#pragma once
// Vector, rotation and colour types shared by the engine and the game.
// Angles in the game's API are Euler angles in degrees; rotations blend by slerp.
#ifndef GLM_FORCE_XYZW_ONLY
#define GLM_FORCE_XYZW_ONLY
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace jm::platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Red, green, blue, alpha in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend constexpr bool operator==(const Color&, const Color&) = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
};

// Rotation from Euler angles in degrees, applied about Z, then X, then Y
// (yaw outermost), so that pitch and yaw of a first-person view stay independent.
Quat EulerToQuat(const Vec3& degrees);
// Inverse of EulerToQuat; each angle in [0, 360).
Vec3 QuatToEuler(const Quat& q);

float Lerp(float a, float b, float t);
float Clamp01(float v);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// Signed difference b - a wrapped into (-180, 180].
float DeltaAngle(float a, float b);

bool IsFinite(const Vec3& v);
// The largest scale a matrix applies along its axes: a bounding sphere's
// radius grows by it.
float MaxAxisScale(const Mat4& m);

}  // namespace jm::platform
