#pragma once
// Bakes room lamps into the vertices of static batches: each vertex takes the
// lamp's falloff and the angle it meets the surface at, times how much of the
// lamp it sees past the static world (a few rays to points about the bulb, so
// furniture casts soft shadows). The occluders go into a grid over the rooms
// once; a bake of the whole house takes tens of milliseconds, and only a
// renderer that draws does it.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace jm::platform {

class LampBaker {
 public:
  // Bump when the light it writes changes (its rays, falloff or aim points):
  // light kept on disk (LampBakeCache) from an older bake then misses.
  static constexpr std::uint32_t kVersion = 1;

  // `triangles`: three corners each, world space; only those within `lo`..`hi` count.
  LampBaker(std::vector<Vec3> triangles, Vec3 lo, Vec3 hi);
  // The share of the lamp at `lamp` that reaches `at` (facing `normal`), 0..1.
  float Visibility(const Vec3& at, const Vec3& normal, const Vec3& lamp) const;
  // Writes the light of lamps[0..1] (position, range) into v.lamp and v.lampDirection.
  void Light(MeshVertex& v, const Vec3* positions, const float* ranges, int count) const;

 private:
  bool Blocked(const Vec3& from, const Vec3& to, float keepNearEnd) const;
  int Cell(int x, int y, int z) const { return (z * dims_.y + y) * dims_.x + x; }
  glm::ivec3 CellOf(const Vec3& p) const;

  static constexpr float kCell = 0.5f;
  std::vector<Vec3> triangles_;
  Vec3 lo_;
  glm::ivec3 dims_{0};
  std::vector<std::uint32_t> cellStart_;  // triangles of cell c: cellTris_[cellStart_[c] .. cellStart_[c + 1])
  std::vector<std::uint32_t> cellTris_;
  mutable std::vector<std::uint32_t> stamp_;  // the ray that last tested each triangle
  mutable std::uint32_t ray_ = 0;
};

}  // namespace jm::platform
