/*
 * Works out how much light up to two lamps give a vertex, with shadows from a fixed set of
 * triangles. The constructor sorts the triangles into a uniform grid, stored as one flat index
 * list with a start offset per cell. Light computes falloff and angle, then asks Visibility, which
 * sends five rays through Blocked, and that tests the triangles of the cells along each ray. The
 * ray counter and stamps change even in const calls, so one baker must not be used from two
 * threads at once.
 */
#include "platform/render/LampBaker.h"

#include <algorithm>
#include <cmath>

namespace jm::platform {

namespace {

constexpr float kLift = 0.03f;       // rays start this far off the surface
constexpr float kAroundBulb = 0.3f;  // the lamp's own fitting, this near it, casts nothing
constexpr float kBulb = 0.12f;       // the rays aim at points this far about the bulb

// Segment from `o` along `d` (t in 0..1) against a triangle.
bool Hits(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, const Vec3& c, float tMax) {
  const Vec3 e1 = b - a, e2 = c - a;
  const Vec3 p = glm::cross(d, e2);
  const float det = glm::dot(e1, p);
  // The segment runs parallel to the triangle's plane, or the triangle has no area; dividing by
  // det would blow up.
  if (std::abs(det) < 1e-12f) return false;
  const float inv = 1 / det;
  const Vec3 s = o - a;
  const float u = glm::dot(s, p) * inv;
  if (u < 0 || u > 1) return false;
  const Vec3 q = glm::cross(s, e1);
  const float v = glm::dot(d, q) * inv;
  if (v < 0 || u + v > 1) return false;
  const float t = glm::dot(e2, q) * inv;
  return t > 0 && t < tMax;
}

}  // namespace

LampBaker::LampBaker(std::vector<Vec3> triangles, Vec3 lo, Vec3 hi) : triangles_(std::move(triangles)), lo_(lo) {
  // At least one cell each way, so a flat box still has a grid. A side of 6.2 gives ceil(12.4) =
  // 13 cells.
  dims_ = glm::max(glm::ivec3(glm::ceil((hi - lo) / kCell)), glm::ivec3(1));
  const std::size_t cells = static_cast<std::size_t>(dims_.x) * dims_.y * dims_.z;
  std::vector<std::vector<std::uint32_t>> lists(cells);
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const Vec3 a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    const Vec3 tlo = glm::min(a, glm::min(b, c)), thi = glm::max(a, glm::max(b, c));
    if (glm::any(glm::lessThan(thi, lo)) || glm::any(glm::greaterThan(tlo, hi))) continue;
    // A triangle is listed in every cell its bounding box touches, so it may turn up several times
    // along one ray.
    const glm::ivec3 c0 = CellOf(tlo), c1 = CellOf(thi);
    for (int z = c0.z; z <= c1.z; ++z)
      for (int y = c0.y; y <= c1.y; ++y)
        for (int x = c0.x; x <= c1.x; ++x) lists[Cell(x, y, z)].push_back(static_cast<std::uint32_t>(t / 3));
  }
  cellStart_.reserve(cells + 1);
  for (const auto& l : lists) {
    cellStart_.push_back(static_cast<std::uint32_t>(cellTris_.size()));
    cellTris_.insert(cellTris_.end(), l.begin(), l.end());
  }
  // A closing offset, so that the last cell also finds its end at cellStart_[c + 1].
  cellStart_.push_back(static_cast<std::uint32_t>(cellTris_.size()));
  stamp_.assign(triangles_.size() / 3, 0);
}

glm::ivec3 LampBaker::CellOf(const Vec3& p) const {
  // Points outside the box fall into the nearest border cell, which keeps the index valid.
  return glm::clamp(glm::ivec3(glm::floor((p - lo_) / kCell)), glm::ivec3(0), dims_ - 1);
}

bool LampBaker::Blocked(const Vec3& from, const Vec3& to, float keepNearEnd) const {
  const Vec3 d = to - from;
  const float length = glm::length(d);
  if (length < 1e-4f) return false;
  // Hits this close to the far end are ignored: with length 3 and 0.3 kept, tMax is 0.9. A segment
  // shorter than that gets 0 and is never blocked.
  const float tMax = std::max(0.0f, 1 - keepNearEnd / length);
  // Raised before use, so the stamps' starting 0 matches no ray at first.
  ++ray_;
  // Walk the cells along the segment in quarter-cell steps.
  const int steps = static_cast<int>(std::ceil(length / (kCell * 0.25f)));
  int last = -1;
  for (int i = 0; i <= steps; ++i) {
    const glm::ivec3 c = CellOf(from + d * (static_cast<float>(i) / static_cast<float>(steps)));
    const int cell = Cell(c.x, c.y, c.z);
    if (cell == last) continue;
    last = cell;
    for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
      const std::uint32_t t = cellTris_[k];
      if (stamp_[t] == ray_) continue;
      stamp_[t] = ray_;
      if (Hits(from, d, triangles_[t * 3], triangles_[t * 3 + 1], triangles_[t * 3 + 2], tMax)) return true;
    }
  }
  return false;
}

float LampBaker::Visibility(const Vec3& at, const Vec3& normal, const Vec3& lamp) const {
  static const Vec3 kAim[] = {{kBulb, 0, 0}, {-kBulb, 0, 0}, {0, 0, kBulb}, {0, 0, -kBulb}, {0, -kBulb, 0}};
  const Vec3 from = at + normal * kLift;
  int seen = 0;
  for (const Vec3& aim : kAim) seen += !Blocked(from, lamp + aim, kAroundBulb);
  // With three of the five aim points in view this is 0.6, which gives shadows their soft edge.
  return static_cast<float>(seen) / static_cast<float>(std::size(kAim));
}

void LampBaker::Light(MeshVertex& v, const Vec3* positions, const float* ranges, int count) const {
  v.lamp = Vec2(0);
  v.lampDirection = Vec3(0);
  for (int i = 0; i < count && i < 2; ++i) {
    const Vec3 toLamp = positions[i] - v.position;
    const float dist2 = glm::dot(toLamp, toLamp);
    // At half the range this is 1 - 0.25 = 0.75, squared 0.5625; from the range outwards it is 0.
    float a = std::max(1 - dist2 / (ranges[i] * ranges[i]), 0.0f);
    a *= a;  // the same falloff as the lamps lit per pixel
    const Vec3 l = toLamp / std::sqrt(std::max(dist2, 1e-8f));
    const float facing = glm::dot(v.normal, l);
    // Skipped before any ray is cast; the lamp's share stays 0.
    if (a <= 0 || facing <= 0) continue;
    const float w = a * facing * Visibility(v.position, v.normal, positions[i]);
    v.lamp[i] = w;
    v.lampDirection += l * w;
  }
  // With next to no light there is no mean direction, so the normal stands in for a zero vector.
  if (glm::dot(v.lampDirection, v.lampDirection) < 1e-10f) v.lampDirection = v.normal;
}

}  // namespace jm::platform
