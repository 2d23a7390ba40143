/*
 * Builds a Bullet sphere from the local radius and the object's world scale. The shape and the
 * triangles both take their size from worldRadius.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"

namespace jm::platform {

SphereCollider::SphereCollider(const Def& def) : radius_(def.radius) {
  Init(def.trigger, def.center);
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  Rebuild();
}

float SphereCollider::worldRadius() const {
  const Vec3 s = glm::abs(transform().lossyScale());
  // Scale (1, -3, 2) with radius 0.5 gives 1.5; a non-finite scale counts as 1.
  const float k = IsFinite(s) ? std::max({s.x, s.y, s.z}) : 1.0f;
  return SaneExtent(radius_, "radius") * k;
}

// The scale argument is unused because worldRadius reads the transform itself.
std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vec3&) const {
  return std::make_unique<btSphereShape>(worldRadius());
}

void SphereCollider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  AppendBox(Vec3(worldRadius()), vertices, indices);
}

}  // namespace jm::platform
