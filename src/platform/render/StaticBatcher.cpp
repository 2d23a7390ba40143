#include "platform/render/StaticBatcher.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace jm::platform {

namespace {

constexpr float kOnWall = 1e-3f;  // metres: a vertex this near a room's wall is on it

using Polygon = std::vector<MeshVertex>;

MeshVertex Between(const MeshVertex& a, const MeshVertex& b, int axis, float at) {
  // Always from the lesser end, so two triangles sharing an edge cut it at the very same point.
  const bool swap = std::tie(b.position.x, b.position.y, b.position.z) < std::tie(a.position.x, a.position.y, a.position.z);
  const MeshVertex& p = swap ? b : a;
  const MeshVertex& q = swap ? a : b;
  const float t = (at - p.position[axis]) / (q.position[axis] - p.position[axis]);
  MeshVertex v;
  v.position = glm::mix(p.position, q.position, t);
  v.position[axis] = at;
  v.normal = glm::normalize(glm::mix(p.normal, q.normal, t));
  v.uv = glm::mix(p.uv, q.uv, t);
  v.ao = p.ao + (q.ao - p.ao) * t;
  return v;
}

// Cuts a convex polygon by the plane where `axis` equals `at`; false when it
// lies on one side (left untouched).
bool Cut(const Polygon& poly, int axis, float at, Polygon& below, Polygon& above) {
  bool under = false, over = false;
  for (const MeshVertex& v : poly) {
    under = under || v.position[axis] < at - kOnWall;
    over = over || v.position[axis] > at + kOnWall;
  }
  if (!under || !over) return false;
  below.clear();
  above.clear();
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const MeshVertex& a = poly[i];
    const MeshVertex& b = poly[(i + 1) % poly.size()];
    const float da = a.position[axis] - at, db = b.position[axis] - at;
    if (std::abs(da) <= kOnWall) {  // on the plane: a corner of both halves
      below.push_back(a);
      above.push_back(a);
    } else {
      (da < 0 ? below : above).push_back(a);
    }
    if ((da < -kOnWall && db > kOnWall) || (da > kOnWall && db < -kOnWall)) {
      const MeshVertex cut = Between(a, b, axis, at);
      below.push_back(cut);
      above.push_back(cut);
    }
  }
  return below.size() >= 3 && above.size() >= 3;
}

// The room walls as planes: x, y and z of every box face.
struct Planes {
  std::vector<float> at[3];
  RoomBox all;  // the rooms' bounds
  explicit Planes(const std::vector<RoomBox>& rooms) {
    if (rooms.empty()) return;
    all = rooms[0];
    for (const RoomBox& r : rooms) {
      all.min = glm::min(all.min, r.min);
      all.max = glm::max(all.max, r.max);
      for (int a = 0; a < 3; ++a) at[a].insert(at[a].end(), {r.min[a], r.max[a]});
    }
    for (auto& v : at) {
      std::sort(v.begin(), v.end());
      v.erase(std::unique(v.begin(), v.end()), v.end());
    }
  }
};

// The triangle cut along every room wall it crosses: each piece then lies
// wholly inside or wholly outside each room.
void Pieces(const Planes& planes, Polygon tri, std::vector<Polygon>& out) {
  out.clear();
  out.push_back(std::move(tri));
  Vec3 lo = out[0][0].position, hi = lo;
  for (const MeshVertex& v : out[0]) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
  if (planes.at[0].empty() || glm::any(glm::lessThan(hi, planes.all.min)) || glm::any(glm::greaterThan(lo, planes.all.max)))
    return;
  Polygon below, above;
  for (int axis = 0; axis < 3; ++axis)
    for (float at : planes.at[axis]) {
      if (at <= lo[axis] || at >= hi[axis]) continue;
      for (std::size_t i = 0, n = out.size(); i < n; ++i)
        if (Cut(out[i], axis, at, below, above)) {
          out[i].swap(below);
          out.push_back(above);
        }
    }
}

std::uint32_t RoomsOf(const Polygon& piece, const std::vector<RoomBox>& rooms) {
  Vec3 centre(0);
  for (const MeshVertex& v : piece) centre += v.position;
  centre /= static_cast<float>(piece.size());
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < rooms.size(); ++i)
    if (rooms[i].Contains(centre, kOnWall)) mask |= 1u << rooms[i].room;
  return mask;
}

}  // namespace

const std::vector<StaticBatch>& StaticBatcher::Update(const std::vector<MeshRenderer*>& renderers,
                                                      const std::vector<RoomBox>& rooms) {
  if (generation_ != MeshRenderer::StaticGeneration() || rooms != rooms_) {
    rooms_ = rooms;
    Rebuild(renderers);
    generation_ = MeshRenderer::StaticGeneration();
  }
  return batches_;
}

bool StaticBatcher::SunReaches(std::uint32_t rooms) const {
  for (const RoomBox& r : rooms_)
    if (((rooms >> r.room) & 1u) && r.sunReaches) return true;
  return false;
}

void StaticBatcher::Clear() {
  batches_.clear();
  rooms_.clear();
  generation_ = 0;
}

void StaticBatcher::Rebuild(const std::vector<MeshRenderer*>& renderers) {
  // Outside the rooms also by ground cell, so a batch stays small enough to be
  // culled, sorted near to far and lit by just the lights around it.
  using Key = std::tuple<std::uint64_t, int, bool, std::uint32_t, int, int>;
  std::map<Key, std::size_t> index;
  batches_.clear();
  const Planes planes(rooms_);
  std::vector<Polygon> pieces;
  for (MeshRenderer* r : renderers) {
    if (!r->isStatic() || r->IsDestroyed() || !r->mesh()) continue;
    const Mesh& mesh = *r->mesh();
    const Mat4 model = r->transform().WorldMatrix();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const Vec3 centre(model * Vec4(mesh.boundsCenter(), 1));
    const int cellX = static_cast<int>(std::floor(centre.x / kCellSize)), cellZ = static_cast<int>(std::floor(centre.z / kCellSize));
    for (std::size_t s = 0; s < mesh.SubmeshCount(); ++s) {
      const auto& mats = r->sharedMaterials();
      const MaterialPtr& mat = mats.empty() ? nullptr : mats[std::min(s, mats.size() - 1)];
      if (!mat) continue;
      const Submesh range = mesh.GetSubmesh(s);
      for (std::uint32_t i = range.firstIndex; i + 2 < range.firstIndex + range.indexCount; i += 3) {
        Polygon tri(3);
        for (int k = 0; k < 3; ++k) {
          const MeshVertex& v = mesh.vertices[mesh.indices[i + k]];
          tri[k] = {Vec3(model * Vec4(v.position, 1)), glm::normalize(normalMatrix * v.normal), v.uv, v.ao};
        }
        Pieces(planes, std::move(tri), pieces);
        for (const Polygon& piece : pieces) {
          const std::uint32_t rooms = RoomsOf(piece, rooms_);
          // Inside rooms the sun cannot reach, what is in them casts no sun
          // shadow: their walls' outer faces and the roof do.
          const bool casts = r->castShadows && (!rooms || SunReaches(rooms));
          const Key key{mat->uid(), r->object().layer(), casts, rooms, rooms ? 0 : cellX, rooms ? 0 : cellZ};
          auto [it, added] = index.emplace(key, batches_.size());
          if (added)
            batches_.push_back({std::make_shared<Mesh>("StaticBatch " + mat->name()), mat, r->object().layer(), casts, rooms});
          Mesh& out = *batches_[it->second].mesh;
          const auto first = static_cast<std::uint32_t>(out.vertices.size());
          out.vertices.insert(out.vertices.end(), piece.begin(), piece.end());
          for (std::uint32_t k = 1; k + 1 < piece.size(); ++k) out.indices.insert(out.indices.end(), {first, first + k, first + k + 1});
        }
      }
    }
  }
  for (StaticBatch& b : batches_) b.mesh->Changed();
}

}  // namespace jm::platform
