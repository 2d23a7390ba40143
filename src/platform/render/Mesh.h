#pragma once
// Triangle geometry made in code: vertices, indices split into submeshes (one
// material each) and optional blend shapes (position and normal offsets blended
// by weight). A mesh is an asset shared by renderers; the GL backend uploads it
// once per version.
#include <cstdint>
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

  const std::string& name() const { return name_; }
  std::uint64_t uid() const {
    const std::uint64_t u = uid_;
    return u ? u : TakeUid();
  }
  // Bumps whenever the geometry changes, so uploads can be refreshed.
  std::uint32_t version() const { return version_; }

  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Submesh> submeshes;  // empty: one submesh of every index
  std::vector<BlendShape> blendShapes;

  // Call after editing the arrays: recomputes the bounds, bumps the version.
  void Changed();
  std::size_t SubmeshCount() const { return submeshes.empty() ? 1 : submeshes.size(); }
  Submesh GetSubmesh(std::size_t i) const;
  const Vec3& boundsMin() const { return min_; }
  const Vec3& boundsMax() const { return max_; }
  Vec3 boundsCenter() const { return (min_ + max_) * 0.5f; }
  float boundsRadius() const { return glm::length(max_ - min_) * 0.5f; }
  int BlendShapeIndex(const std::string& name) const;

  // The uids of meshes freed since the last call (GPU copies can go).
  static std::vector<std::uint64_t> TakeReleased();

 private:
  std::uint64_t TakeUid() const;
  std::string name_;
  // Set when made; a copy takes a new one when first asked.
  mutable Fresh<std::uint64_t> uid_ = 0;
  std::uint32_t version_ = 1;
  Vec3 min_{0, 0, 0}, max_{0, 0, 0};
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace jm::platform
