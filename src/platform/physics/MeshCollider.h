#pragma once
// A static triangle mesh collider (floors, stairs, walls). It never becomes a
// dynamic body: a RigidBody beside it is treated as kinematic.
#include "platform/physics/Collider.h"

namespace jm::platform {

class MeshCollider : public CloneableComponent<MeshCollider, Collider> {
 public:
  struct Def {
    std::vector<Vec3> vertices;  // local space
    std::vector<int> indices;    // three per triangle, counter-clockwise seen from the front
    bool trigger = false;
  };
  MeshCollider() = default;
  explicit MeshCollider(Def def);

  void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);
  std::size_t triangleCount() const { return indices_.size() / 3; }

  std::string_view shapeName() const override { return "MeshCollider"; }
  void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
  BodyKind DecideKind() const override;

 private:
  // Drops triangles with an index out of range or a non-finite vertex (logged once).
  void Validate();
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;
};

}  // namespace jm::platform
