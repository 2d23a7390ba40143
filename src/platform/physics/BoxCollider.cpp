/*
 * Turns a full size and the object's scale into world half extents, from which both the Bullet
 * shape and the triangle list are made, so the two agree.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"

namespace jm::platform {

BoxCollider::BoxCollider(const Def& def) : size_(def.size) {
  Init(def.trigger, def.center);
}

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  Rebuild();
}

Vec3 BoxCollider::halfExtents() const {
  const Vec3 s = glm::abs(transform().lossyScale());
  // When SaneExtent leaves a size of 4 as it is, a scale of -2 gives 4 * 0.5 * 2 = 4.
  return Vec3(SaneExtent(size_.x, "size x"), SaneExtent(size_.y, "size y"), SaneExtent(size_.z, "size z")) * 0.5f *
         (IsFinite(s) ? s : Vec3(1));
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vec3&) const {
  auto shape = std::make_unique<btBoxShape>(ToBt(halfExtents()));
  return shape;
}

void BoxCollider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  AppendBox(halfExtents(), vertices, indices);
}

}  // namespace jm::platform
