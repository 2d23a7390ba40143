#pragma once
// Triangle geometry made in code: vertices, indices split into submeshes (one
// material each) and optional blend shapes (position and normal offsets blended
// by weight). A mesh is an asset shared by renderers; the GL backend uploads it
// once per version. A deferred mesh keeps the recipe and makes its geometry
// the first time anything asks for it (the first frame that draws it), so a
// headless run, which draws nothing, never builds the world's shapes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Fresh.h"
#include "platform/core/Math.h"

namespace jm::platform {

struct MeshVertex {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0, 0};
  float ao = 1;  // baked ambient occlusion: 1 open, lower in a corner that light hardly reaches
  // Light of up to two room lamps baked in (static batches only): each lamp's
  // share at its unit colour, falloff and shadow included, and the mean
  // direction it comes from, for the normal map and the highlight.
  Vec2 lamp{0, 0};
  Vec3 lampDirection{0, 0, 0};
};

struct Submesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

struct BlendShape {
  std::string name;
  std::vector<Vec3> deltaPositions;  // one per vertex
  std::vector<Vec3> deltaNormals;    // one per vertex
};

class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string name);
  ~Mesh();
  Mesh(const Mesh&) = default;  // with an identity (uid) of its own
  Mesh& operator=(const Mesh&) = delete;

  // A mesh whose geometry `make` writes (ending in Changed()) when first asked for.
  static std::shared_ptr<Mesh> Deferred(std::string name, std::function<void(Mesh&)> make);
  // False while a deferred mesh has not made its geometry yet.
  bool made() const { return !make_; }

  const std::string& name() const { return name_; }
  std::uint64_t uid() const {
    const std::uint64_t u = uid_;
    return u ? u : TakeUid();
  }
  // Bumps whenever the geometry changes, so uploads can be refreshed.
  std::uint32_t version() const { return Made().version_; }

  // The geometry (made first if deferred). Call Changed() after editing it.
  std::vector<MeshVertex>& vertices() { return Made().vertices_; }
  const std::vector<MeshVertex>& vertices() const { return Made().vertices_; }
  std::vector<std::uint32_t>& indices() { return Made().indices_; }
  const std::vector<std::uint32_t>& indices() const { return Made().indices_; }
  std::vector<Submesh>& submeshes() { return Made().submeshes_; }  // empty: one submesh of every index
  const std::vector<Submesh>& submeshes() const { return Made().submeshes_; }
  std::vector<BlendShape>& blendShapes() { return Made().blendShapes_; }
  const std::vector<BlendShape>& blendShapes() const { return Made().blendShapes_; }

  // Call after editing the arrays: recomputes the bounds, bumps the version.
  void Changed();
  std::size_t SubmeshCount() const { return submeshes().empty() ? 1 : submeshes().size(); }
  Submesh GetSubmesh(std::size_t i) const;
  const Vec3& boundsMin() const { return Made().min_; }
  const Vec3& boundsMax() const { return Made().max_; }
  Vec3 boundsCenter() const { return (boundsMin() + max_) * 0.5f; }
  float boundsRadius() const { return glm::length(boundsMax() - min_) * 0.5f; }
  int BlendShapeIndex(const std::string& name) const;

  // The uids of meshes freed since the last call (GPU copies can go).
  static std::vector<std::uint64_t> TakeReleased();

 private:
  std::uint64_t TakeUid() const;
  // This mesh with its geometry made. Meshes live in shared pointers to
  // non-const objects, so making the geometry of a const one is sound.
  Mesh& Made() const {
    if (make_) const_cast<Mesh*>(this)->Make();
    return *const_cast<Mesh*>(this);
  }
  void Make();
  std::string name_;
  std::function<void(Mesh&)> make_;  // set while the geometry is still to make
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Submesh> submeshes_;
  std::vector<BlendShape> blendShapes_;
  // Set when made; a copy takes a new one when first asked.
  mutable Fresh<std::uint64_t> uid_ = 0;
  std::uint32_t version_ = 1;
  Vec3 min_{0, 0, 0}, max_{0, 0, 0};
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace jm::platform
