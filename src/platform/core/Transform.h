#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// World values are derived on demand from the parents' and kept until this
// transform or one above it changes.
#include <cstdint>

#include "platform/core/Math.h"

namespace jm::platform {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const;  // +Z
  Vec3 right() const;    // +X
  Vec3 up() const;       // +Y

  Mat4 LocalMatrix() const;
  Mat4 WorldMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;

  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const Vec3& localEulerDegrees);
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));

  // Bumps on every change of this transform; physics uses it to spot moved bodies.
  std::uint32_t version() const { return version_; }
  // True while the world position and rotation worked out last are still
  // good: neither this transform nor any above it changed since they were read.
  bool worldKept() const { return worldValid_ && worldRotationValid_; }
  SceneObject& owner() const { return *owner_; }

 private:
  friend class SceneObject;
  const Transform* ParentTransform() const;
  void Changed();
  // Drops the kept world values of this transform and all below it. Below a
  // transform without them none has them, so the walk stops there.
  void Invalidate();
  SceneObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  std::uint32_t version_ = 0;
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable bool worldValid_ = false, worldRotationValid_ = false;
};

}  // namespace jm::platform
