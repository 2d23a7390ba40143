/*
 * Stores local position, rotation and scale, and derives world values from the chain of parents.
 * Setters for world values convert to the parent's space and go through the local setters, which
 * end in Changed. That bumps the version and drops kept world values down the tree. The next read
 * rebuilds them, asking the parent first, so a kept value below implies the same kept value above.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

namespace jm::platform {

const Transform* Transform::ParentTransform() const {
  SceneObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::Changed() {
  ++version_;
  Invalidate();
}

void Transform::Invalidate() {
  // Stopping here relies on that rule: if neither value is kept, no descendant has one. If just
  // one is kept, the walk must go on.
  if (!worldValid_ && !worldRotationValid_) return;
  worldValid_ = worldRotationValid_ = false;
  for (const auto& child : owner_->children()) child->transform().Invalidate();
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  Changed();
}
void Transform::SetLocalRotation(const Quat& q) {
  // Normalized so that repeated products, as in Rotate, don't drift away from unit length.
  localRotation_ = glm::normalize(q);
  Changed();
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  Changed();
}

Vec3 Transform::position() const {
  const Transform* p = ParentTransform();
  return p ? Vec3(WorldMatrix()[3]) : localPosition_;
}

Quat Transform::rotation() const {
  if (!worldRotationValid_) {
    const Transform* p = ParentTransform();
    worldRotation_ = p ? p->rotation() * localRotation_ : localRotation_;
    worldRotationValid_ = true;
  }
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = ParentTransform();
  // A product per axis that ignores rotation and is worked out up to the root on each call.
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = ParentTransform();
  // Under an unrotated parent at (10,0,0) with scale 2, world (14,0,0) becomes local (2,0,0). The
  // parent's matrix must be invertible, so no scale above may be zero.
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = ParentTransform();
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vec3& pos, const Quat& q) {
  SetPosition(pos);
  SetRotation(q);
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

Mat4 Transform::LocalMatrix() const {
  // Scale applies first, then rotation, then translation: with scale 2 and position (5,0,0), the
  // point (1,0,0) lands on (7,0,0).
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::WorldMatrix() const {
  if (!worldValid_) {
    const Transform* p = ParentTransform();
    world_ = p ? p->WorldMatrix() * LocalMatrix() : LocalMatrix();
    worldValid_ = true;
  }
  return world_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(WorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(WorldMatrix()) * Vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& local) const { return rotation() * local; }

void Transform::Rotate(const Vec3& localEulerDegrees) {
  // Multiplying on the right turns about the object's own axes, not the parent's.
  SetLocalRotation(localRotation_ * EulerToQuat(localEulerDegrees));
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 dir = target - position();
  // A target at our own position gives no direction, so the rotation stays.
  if (glm::length(dir) < 1e-6f) return;
  const Vec3 f = glm::normalize(dir);
  Vec3 up = worldUp;
  // Within about 0.8 degrees of parallel, the up vector can't fix the roll. With the default Y up,
  // that means looking straight up or down, and Z takes its place.
  if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
  // quatLookAtLH points +Z at the target, the forward axis of our objects.
  SetRotation(glm::quatLookAtLH(f, up));
}

}  // namespace jm::platform
