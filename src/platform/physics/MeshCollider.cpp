/*
 * Turns a vertex and index list into a Bullet triangle shape, or into triangles appended to a
 * caller's arrays. MakeShape has Validate filter the index list, then copies the scaled triangles
 * into a shape that keeps its own mesh alive. AppendTriangles can meet a list Validate has not
 * filtered yet, so it checks index ranges itself.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/RigidBody.h"

namespace jm::platform {

namespace {
// A triangle mesh shape that owns its triangles.
class OwnedMeshShape : public btBvhTriangleMeshShape {
 public:
  // The base keeps only the raw pointer and is built before mesh_, so the argument is still full
  // when read; the move then changes the owner, not the address.
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
      : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

 private:
  std::unique_ptr<btTriangleMesh> mesh_;
};
}  // namespace

MeshCollider::MeshCollider(Def def) : vertices_(std::move(def.vertices)), indices_(std::move(def.indices)) {
  Init(def.trigger, Vec3(0));
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  Rebuild();
}

BodyKind MeshCollider::DecideKind() const {
  const RigidBody* rb = rigidBody();
  if (!rb) return BodyKind::Static;
  if (!rb->isKinematic())
    Log::Warning("MeshCollider on '{}': a mesh cannot be a dynamic body; treated as kinematic", object().name());
  return BodyKind::Kinematic;
}

void MeshCollider::Validate() {
  const int n = static_cast<int>(vertices_.size());
  std::size_t dropped = 0;
  std::vector<int> kept;
  kept.reserve(indices_.size());
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    bool ok = true;
    for (std::size_t k = 0; k < 3; ++k) {
      const int v = indices_[i + k];
      // The range tests come first so that a bad index never reaches vertices_.
      ok = ok && v >= 0 && v < n && IsFinite(vertices_[static_cast<std::size_t>(v)]);
    }
    if (ok)
      kept.insert(kept.end(), indices_.begin() + static_cast<long>(i), indices_.begin() + static_cast<long>(i) + 3);
    else
      ++dropped;
  }
  // An incomplete last triangle counts as one: 7 indices with one bad triangle are reported as 2.
  if (dropped || indices_.size() % 3)
    Log::Warning("MeshCollider on '{}': dropped {} bad triangles", object().name(), dropped + (indices_.size() % 3 != 0));
  indices_ = std::move(kept);
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vec3& scale) const {
  // Filtering rewrites indices_ even from this const method, so building again from the same mesh
  // finds nothing to drop and logs nothing.
  const_cast<MeshCollider*>(this)->Validate();
  auto mesh = std::make_unique<btTriangleMesh>();
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    auto v = [&](std::size_t k) { return ToBt(vertices_[static_cast<std::size_t>(indices_[i + k])] * scale); };
    mesh->addTriangle(v(0), v(1), v(2));
  }
  if (mesh->getNumTriangles() == 0) {
    Log::Warning("MeshCollider on '{}': no triangles; using a tiny box", object().name());
    return std::make_unique<btBoxShape>(btVector3(0.005f, 0.005f, 0.005f));
  }
  return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

void MeshCollider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  const Mat4 m = ShapeToWorld() * glm::scale(Mat4(1), glm::abs(transform().lossyScale()));
  // Indices are shifted past what the caller already has: with 10 vertices present, index 2
  // becomes 12. This needs every vertex appended, used or not.
  const int base = static_cast<int>(vertices.size());
  for (const Vec3& v : vertices_) vertices.push_back(Vec3(m * Vec4(v, 1)));
  const int n = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    if (indices_[i] < 0 || indices_[i] >= n || indices_[i + 1] < 0 || indices_[i + 1] >= n || indices_[i + 2] < 0 ||
        indices_[i + 2] >= n)
      continue;
    for (std::size_t k = 0; k < 3; ++k) indices.push_back(base + indices_[i + k]);
  }
}

}  // namespace jm::platform
