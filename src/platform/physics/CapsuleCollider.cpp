/*
 * Turns a radius, a total height and the object's scale into a world capsule, used for the Bullet
 * shape and, as its enclosing box, for the triangle list.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"

namespace jm::platform {

CapsuleCollider::CapsuleCollider(const Def& def) : radius_(def.radius), height_(def.height) {
  Init(def.trigger, def.center);
}

void CapsuleCollider::SetSize(float radius, float height) {
  radius_ = radius;
  height_ = height;
  Rebuild();
}

float CapsuleCollider::worldRadius() const {
  const Vec3 s = glm::abs(transform().lossyScale());
  // The cross-section has to stay round, so the larger sideways scale wins.
  return SaneExtent(radius_, "radius") * (IsFinite(s) ? std::max(s.x, s.z) : 1.0f);
}

float CapsuleCollider::worldHeight() const {
  const Vec3 s = glm::abs(transform().lossyScale());
  return std::max(SaneExtent(height_, "height") * (IsFinite(s) ? s.y : 1.0f), 2 * worldRadius());
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vec3&) const {
  const float r = worldRadius();
  // Bullet wants the straight part alone: radius 0.5 and height 2 give 1, and a height of 2 * r
  // gives 0, a sphere.
  return std::make_unique<btCapsuleShape>(r, worldHeight() - 2 * r);
}

void CapsuleCollider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  AppendBox(Vec3(worldRadius(), worldHeight() * 0.5f, worldRadius()), vertices, indices);
}

}  // namespace jm::platform
