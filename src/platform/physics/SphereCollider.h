/*
 * Declares a collider that stores an unscaled radius and works out the scaled one on request, so a
 * scale change never alters the stored value. Changing the radius rebuilds the collider, since a
 * shape already made keeps its old size.
 */
#pragma once
// A sphere collider; its radius scales with the largest axis of the object's scale.
#include "platform/physics/Collider.h"

namespace jm::platform {

class SphereCollider : public CloneableComponent<SphereCollider, Collider> {
 public:
  struct Def {
    float radius = 0.5f;
    Vec3 center{0, 0, 0};
    bool trigger = false;
  };
  SphereCollider() = default;
  explicit SphereCollider(const Def& def);
  explicit SphereCollider(float radius, bool trigger = false) : SphereCollider(Def{radius, {0, 0, 0}, trigger}) {}

  float radius() const { return radius_; }
  void SetRadius(float radius);
  float worldRadius() const;

  std::string_view shapeName() const override { return "SphereCollider"; }
  void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;

 private:
  // In the object's own units, exactly as given; worldRadius passes it through SaneExtent before
  // use.
  float radius_ = 0.5f;
};

}  // namespace jm::platform
