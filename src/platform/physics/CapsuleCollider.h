#pragma once
// An upright capsule collider: radius and total height (caps included) along local Y.
#include "platform/physics/Collider.h"

namespace jm::platform {

class CapsuleCollider : public CloneableComponent<CapsuleCollider, Collider> {
 public:
  struct Def {
    float radius = 0.5f;
    float height = 2.0f;
    Vec3 center{0, 0, 0};
    bool trigger = false;
  };
  CapsuleCollider() = default;
  explicit CapsuleCollider(const Def& def);

  float radius() const { return radius_; }
  float height() const { return height_; }
  void SetSize(float radius, float height);
  // World radius and total height; the height is never less than twice the radius.
  float worldRadius() const;
  float worldHeight() const;

  std::string_view shapeName() const override { return "CapsuleCollider"; }
  void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace jm::platform
