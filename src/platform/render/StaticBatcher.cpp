#include "platform/render/StaticBatcher.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/LampBakeCache.h"
#include "platform/render/LampBaker.h"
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

// A piece inside a room cut into cells of `grid` metres, so the lamps baked
// at its corners fall off and cast shadows across it.
void Subdivide(std::vector<Polygon>& pieces, std::size_t from, float grid) {
  Polygon below, above;
  for (std::size_t i = from; i < pieces.size(); ++i)
    for (int axis = 0; axis < 3; ++axis) {
      float lo = pieces[i][0].position[axis], hi = lo;
      for (const MeshVertex& v : pieces[i]) lo = std::min(lo, v.position[axis]), hi = std::max(hi, v.position[axis]);
      for (float at = (std::floor(lo / grid) + 1) * grid; at < hi; at += grid)
        if (Cut(pieces[i], axis, at, below, above)) {
          pieces[i].swap(below);
          pieces.push_back(above);
        }
    }
}

// A batch's vertices by value, so pieces cut from one surface share their
// corners and each is shaded once (the cut points of a shared edge are the
// very same numbers, see Between).
struct VertexKey {
  Vec3 position, normal;
  Vec2 uv;
  float ao;
  explicit VertexKey(const MeshVertex& v) : position(v.position), normal(v.normal), uv(v.uv), ao(v.ao) {}
  bool operator==(const VertexKey&) const = default;
};
struct VertexHash {
  std::size_t operator()(const VertexKey& k) const {
    std::size_t h = 1469598103934665603ull;
    for (float f : {k.position.x, k.position.y, k.position.z, k.normal.x, k.normal.y, k.normal.z, k.uv.x, k.uv.y, k.ao})
      h = (h ^ std::hash<float>{}(f)) * 1099511628211ull;
    return h;
  }
};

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
                                                      const std::vector<RoomBox>& rooms,
                                                      const std::vector<BakedLamp>& lamps) {
  if (generation_ != MeshRenderer::StaticGeneration() || rooms != rooms_ || lamps != lamps_) {
    rooms_ = rooms;
    lamps_ = lamps;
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
  lamps_.clear();
  generation_ = 0;
}

void StaticBatcher::Rebuild(const std::vector<MeshRenderer*>& renderers) {
  // Outside the rooms also by ground cell, so a batch stays small enough to be
  // culled, sorted near to far and lit by just the lights around it.
  using Key = std::tuple<std::uint64_t, int, bool, std::uint32_t, int, int>;
  std::map<Key, std::size_t> index;
  batches_.clear();
  const Planes planes(rooms_);
  std::vector<Polygon> pieces, fine;
  std::vector<std::unordered_map<VertexKey, std::uint32_t, VertexHash>> sharedVertices;
  std::vector<Vec3> occluders;  // what keeps lamp light off: the shadow casters
  const bool bake = !lamps_.empty();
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
          const MeshVertex& v = mesh.vertices()[mesh.indices()[i + k]];
          tri[k] = {Vec3(model * Vec4(v.position, 1)), glm::normalize(normalMatrix * v.normal), v.uv, v.ao};
        }
        if (bake && r->castShadows && !mat->transparent && mat->model != ShadingModel::Unlit)
          occluders.insert(occluders.end(), {tri[0].position, tri[1].position, tri[2].position});
        Pieces(planes, std::move(tri), pieces);
        if (bake) {
          fine.clear();
          for (Polygon& piece : pieces) {
            const bool inside = RoomsOf(piece, rooms_) != 0;
            fine.push_back(std::move(piece));
            if (inside) Subdivide(fine, fine.size() - 1, kBakeGrid);
          }
          pieces.swap(fine);
        }
        for (const Polygon& piece : pieces) {
          const std::uint32_t rooms = RoomsOf(piece, rooms_);
          // Inside rooms the sun cannot reach, what is in them casts no sun
          // shadow: their walls' outer faces and the roof do.
          const bool casts = r->castShadows && (!rooms || SunReaches(rooms));
          const Key key{mat->uid(), r->object().layer(), casts, rooms, rooms ? 0 : cellX, rooms ? 0 : cellZ};
          auto [it, added] = index.emplace(key, batches_.size());
          if (added) {
            batches_.push_back({std::make_shared<Mesh>("StaticBatch " + mat->name()), mat, r->object().layer(), casts, rooms});
            sharedVertices.emplace_back();
          }
          Mesh& out = *batches_[it->second].mesh;
          auto& shared = sharedVertices[it->second];
          std::uint32_t corner[2] = {0, 0};
          for (std::size_t k = 0; k < piece.size(); ++k) {
            std::uint32_t at = static_cast<std::uint32_t>(out.vertices().size());
            if (bake) {  // the finely cut rooms share corners; elsewhere they are few
              auto [found, fresh] = shared.try_emplace(VertexKey(piece[k]), at);
              if (fresh) out.vertices().push_back(piece[k]);
              at = found->second;
            } else {
              out.vertices().push_back(piece[k]);
            }
            if (k >= 2) out.indices().insert(out.indices().end(), {corner[0], corner[1], at});
            corner[k == 0 ? 0 : 1] = at;
          }
        }
      }
    }
  }
  if (bake) {
    const auto start = std::chrono::steady_clock::now();
    Bake(occluders);
    std::size_t vertices = 0;
    for (const StaticBatch& b : batches_) vertices += b.mesh->vertices().size();
    Log::Info("Renderer: {} room lamps {} {} static vertices in {:.0f} ms", lamps_.size(),
              lastBakeLoaded_ ? "loaded from the bake cache into" : "baked into", vertices,
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  for (StaticBatch& b : batches_) b.mesh->Changed();
}

// The lamps of the batch's rooms it takes into its vertices (at most two):
// their positions and ranges; how many.
int StaticBatcher::ChooseLamps(StaticBatch& b, Vec3* positions, float* ranges) const {
  if (!b.rooms || b.material->model != ShadingModel::Lit) return 0;
  int n = 0;
  for (std::size_t i = 0; i < lamps_.size() && n < 2; ++i)
    if ((b.rooms >> lamps_[i].room) & 1u) {
      positions[n] = lamps_[i].position;
      ranges[n] = lamps_[i].range;
      b.lamps[n++] = static_cast<std::int8_t>(i);
    }
  return n;
}

void StaticBatcher::Bake(const std::vector<Vec3>& occluders) {
  Vec3 positions[2];
  float ranges[2];
  for (StaticBatch& b : batches_) ChooseLamps(b, positions, ranges);
  // The same house as a run before: its light is on disk.
  const LampBakeCache cache(bakeCacheFolder_);
  const std::uint64_t key = cache.enabled() ? LampBakeCache::Key(occluders, batches_, lamps_) : 0;
  std::string problem;
  lastBakeLoaded_ = cache.Load(key, batches_, problem);
  if (lastBakeLoaded_) return;
  if (!problem.empty())
    Log::Warning("Renderer: the kept lamp light '{}' is damaged ({}); baking it again", cache.FileFor(key).string(),
                 problem);
  Vec3 lo = rooms_[0].min, hi = rooms_[0].max;
  for (const RoomBox& r : rooms_) lo = glm::min(lo, r.min), hi = glm::max(hi, r.max);
  const LampBaker baker(occluders, lo - 0.5f, hi + 0.5f);
  for (StaticBatch& b : batches_) {
    const int n = ChooseLamps(b, positions, ranges);
    if (n == 0) continue;
    for (MeshVertex& v : b.mesh->vertices()) baker.Light(v, positions, ranges, n);
  }
  if (cache.enabled()) cache.Save(key, batches_);
}

}  // namespace jm::platform
