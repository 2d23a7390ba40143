#pragma once
// A box collider: full size along each local axis, scaled by the object's scale.
#include "platform/physics/Collider.h"

namespace jm::platform {

class BoxCollider : public CloneableComponent<BoxCollider, Collider> {
 public:
  struct Def {
    Vec3 size{1, 1, 1};
    Vec3 center{0, 0, 0};
    bool trigger = false;
  };
  BoxCollider() = default;
  explicit BoxCollider(const Def& def);
  explicit BoxCollider(const Vec3& size, bool trigger = false) : BoxCollider(Def{size, {0, 0, 0}, trigger}) {}

  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& size);
  // The world half extents used for the shape.
  Vec3 halfExtents() const;

  std::string_view shapeName() const override { return "BoxCollider"; }
  void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace jm::platform
