/*
 * Turns a scene's static colliders into a Recast/Detour navigation mesh and answers path and
 * nearest-point queries on it. Gather reads the scene, Compute works on that copy alone (loading a
 * kept mesh or building one), and Install puts the result into impl_, shuts the gates and reports.
 * Build runs the three in one go; OnScenePreparing runs Compute on a worker and installs its
 * result in a later frame. impl_ stays non-null throughout, and hasMesh tells whether it holds a
 * mesh. Queries share scratch buffers, so they must not overlap on different threads.
 */
#include "platform/nav/Navigation.h"

#include <fmt/format.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <future>
#include <memory>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace jm::platform {

namespace {
Navigation* g_navigation = nullptr;
// Caps both the polygons in a path and its corners; the scratch arrays in Impl are sized by it.
constexpr int kMaxPathPolys = 512;
// Half extents of the box searched around a path's ends: 2 to each side, 4 up and down. An end
// with no walkable polygon in that box makes the path Invalid.
constexpr float kSnapExtents[3] = {2.0f, 4.0f, 2.0f};
// Polygon flags: walkable, and the only flag paths take.
constexpr unsigned short kWalkFlag = 1;

struct MeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

// Recast's intermediate results, freed together.
struct RecastScratch {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* poly = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  // BuildMesh returns early from many steps; the destructor frees whatever was allocated by then.
  ~RecastScratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(contours);
    rcFreePolyMesh(poly);
    rcFreePolyMeshDetail(detail);
  }
};

rcConfig MakeConfig(const Navigation::Settings& s, const float* bmin, const float* bmax) {
  rcConfig c{};
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.agentMaxSlope;
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / c.cs);
  c.maxSimplificationError = s.edgeMaxError;
  // The settings give the side of a square and Recast wants an area in cells: 8 becomes 64, and 20
  // becomes 400 for merging.
  c.minRegionArea = s.regionMinSize * s.regionMinSize;
  c.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
  c.maxVertsPerPoly = s.vertsPerPoly;
  // Recast takes 0 as no height sampling inside polygons; a spacing under 0.9 cells is turned into
  // that. The default of 6 cells gives 1.8 world units.
  c.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : c.cs * s.detailSampleDistance;
  c.detailSampleMaxError = c.ch * s.detailSampleMaxError;
  rcVcopy(c.bmin, bmin);
  rcVcopy(c.bmax, bmax);
  rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
  return c;
}

// Must run before Compute, which divides by the cell sizes. One bad value replaces the whole set,
// since the settings depend on each other; only the layer mask is kept, as it says what counts as
// ground and has no range to break.
bool SaneSettings(Navigation::Settings& s) {
  // Written as conditions that must hold, so a NaN fails its comparison and is refused; isfinite
  // then catches infinite cell sizes and radius.
  const bool ok = s.cellSize > 0.01f && s.cellHeight > 0.01f && s.agentRadius >= 0 && s.agentHeight > 0 &&
                  s.agentMaxClimb >= 0 && s.agentMaxSlope > 0 && s.agentMaxSlope < 90 && s.vertsPerPoly >= 3 &&
                  s.vertsPerPoly <= DT_VERTS_PER_POLYGON && std::isfinite(s.cellSize + s.cellHeight + s.agentRadius);
  if (!ok) {
    Log::Warning("Navigation: build settings out of range; using the defaults");
    const std::uint32_t mask = s.layerMask;
    s = Navigation::Settings{};
    s.layerMask = mask;
  }
  return ok;
}
}  // namespace

struct Navigation::Impl {
  Impl() { filter.setIncludeFlags(kWalkFlag); }
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
  // Declared after mesh so that it is destroyed first: the query keeps a plain pointer to the
  // mesh.
  std::unique_ptr<dtNavMeshQuery, MeshDeleter> query;
  dtQueryFilter filter;
  // Scratch for FindPath, overwritten by each call and mutable because FindPath is const. Keeping
  // it here spares an allocation for each path.
  mutable dtPolyRef polys[kMaxPathPolys];
  mutable float straight[kMaxPathPolys * 3];
  mutable dtPolyRef straightRefs[kMaxPathPolys];

  // Runs the Recast pipeline; fills the Detour mesh. Returns the polygon mesh counts.
  bool BuildMesh(const float* verts, int nv, const int* tris, int nt, const std::vector<NavMark>& marks,
                 const Settings& s, BuildReport& report);
  bool CreateDetourMesh(const rcPolyMesh& poly, const rcPolyMeshDetail& detail, const rcConfig& cfg,
                        const Settings& s);
  // Makes the mesh and its query from Detour's mesh data (built or kept).
  bool Load(const std::vector<unsigned char>& bytes);
  std::vector<unsigned char> data;  // the mesh data as built, for the cache
  // Detour reports success even when the box holds no polygon and gives a zero ref then, so both
  // are checked. The filter leaves out polygons without kWalkFlag, which means a point in a shut
  // gate snaps to floor beside it or fails.
  bool Snap(const Vec3& p, const float* extents, dtPolyRef& ref, Vec3& snapped) const {
    return dtStatusSucceed(query->findNearestPoly(&p.x, extents, &filter, &ref, &snapped.x)) && ref != 0;
  }
};

// Needs at least one triangle, with indices in range and finite vertices; Compute sees to that
// before calling. On false the mesh may be unset, and Compute discards the whole Impl.
bool Navigation::Impl::BuildMesh(const float* verts, int nv, const int* tris, int nt,
                                 const std::vector<NavMark>& marks, const Settings& s, BuildReport& report) {
  // Bounds of the vertices in use (unused ones may be anything).
  float bmin[3], bmax[3];
  rcVcopy(bmin, &verts[tris[0] * 3]);
  rcVcopy(bmax, &verts[tris[0] * 3]);
  for (int i = 0; i < nt * 3; ++i) {
    rcVmin(bmin, &verts[tris[i] * 3]);
    rcVmax(bmax, &verts[tris[i] * 3]);
  }
  // Refused before the grid size is computed: a stray bound would ask for an
  // impossible heightfield (or overflow the cell count).
  const float span = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
  // Counted in double, so a huge span cannot overflow as an int product would. A 30 by 30 ground
  // at cell size 0.3 gives 101 * 101 = 10201 cells.
  const double cells = std::ceil((bmax[0] - bmin[0]) / s.cellSize + 1.0) * std::ceil((bmax[2] - bmin[2]) / s.cellSize + 1.0);
  if (std::max({std::abs(bmin[0]), std::abs(bmin[1]), std::abs(bmin[2]), std::abs(bmax[0]), std::abs(bmax[1]),
                std::abs(bmax[2])}) > kMaxWorldExtent ||
      cells > kMaxGridCells) {
    Log::Error("Navigation: the ground spans ({:g}, {:g}, {:g}) to ({:g}, {:g}, {:g}), {:g} m across, beyond the "
               "world's limit of +-{:g} m or {:g} cells; no navigation mesh is built",
               bmin[0], bmin[1], bmin[2], bmax[0], bmax[1], bmax[2], span, kMaxWorldExtent, kMaxGridCells);
    return false;
  }
  rcConfig cfg = MakeConfig(s, bmin, bmax);
  rcContext ctx(false);
  RecastScratch r;
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
  if (!rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris, nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nv, tris, areas.data(), nt, *r.solid, cfg.walkableClimb)) return false;
  // The order of the three filters matters: this one can make a low obstacle's top walkable again,
  // and the next two must still be able to reject it for a ledge or for too little headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf)) return false;
  // Blocked boxes before the erosion, so that walkers keep their radius from them too.
  for (const NavMark& m : marks)
    if (m.area == 0) rcMarkBoxArea(&ctx, &m.min.x, &m.max.x, RC_NULL_AREA, *r.chf);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) return false;
  // Gates are painted after the erosion and before the regions. Recast leaves cells that are
  // already unwalkable as they are, so a gate cannot bring back eroded or blocked floor, and
  // regions do not cross area borders, so a gate gets polygons of its own that can be shut without
  // touching the floor around it.
  for (const NavMark& m : marks)
    if (m.area != 0) rcMarkBoxArea(&ctx, &m.min.x, &m.max.x, m.area, *r.chf);
  // The watershed partitioning in rcBuildRegions reads this field, so it has to be built first.
  if (!rcBuildDistanceField(&ctx, *r.chf)) return false;
  if (!rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
  if (!rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours)) return false;
  if (!rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.poly)) return false;
  if (!rcBuildPolyMeshDetail(&ctx, *r.poly, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.detail))
    return false;
  report.vertices = r.poly->nverts;
  report.polygons = r.poly->npolys;
  if (r.poly->npolys == 0) return false;
  // Recast leaves the flags at zero, which the query filter rejects; without this step no polygon
  // could be found or walked. Gates start open here as well, and Install shuts those that should
  // be shut.
  for (int i = 0; i < r.poly->npolys; ++i) r.poly->flags[i] = r.poly->areas[i] != RC_NULL_AREA ? kWalkFlag : 0;
  return CreateDetourMesh(*r.poly, *r.detail, cfg, s);
}

bool Navigation::Impl::CreateDetourMesh(const rcPolyMesh& poly, const rcPolyMeshDetail& detail, const rcConfig& cfg,
                                        const Settings& s) {
  dtNavMeshCreateParams p{};
  p.verts = poly.verts;
  p.vertCount = poly.nverts;
  p.polys = poly.polys;
  p.polyAreas = poly.areas;
  p.polyFlags = poly.flags;
  p.polyCount = poly.npolys;
  p.nvp = poly.nvp;
  p.detailMeshes = detail.meshes;
  p.detailVerts = detail.verts;
  p.detailVertsCount = detail.nverts;
  p.detailTris = detail.tris;
  p.detailTriCount = detail.ntris;
  // Detour wants these three in world units, so they come from the settings and not from the cell
  // counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  rcVcopy(p.bmin, poly.bmin);
  rcVcopy(p.bmax, poly.bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* built = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &built, &size)) return false;
  // Copied out before Load, since the bytes kept for the cache must stay as built while the live
  // mesh changes its own copy. The buffer came from Detour's allocator and goes back through
  // dtFree.
  data.assign(built, built + size);
  dtFree(built);
  return Load(data);
}

bool Navigation::Impl::Load(const std::vector<unsigned char>& bytes) {
  // Detour links the tile in place: it gets its own copy, freed with the mesh.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
  if (!copy) return false;
  std::copy(bytes.begin(), bytes.end(), copy);
  mesh.reset(dtAllocNavMesh());
  // DT_TILE_FREE_DATA hands the copy to the mesh, but only once init succeeds; after a failure it
  // is still ours to free.
  if (dtStatusFailed(mesh->init(copy, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
    dtFree(copy);
    mesh.reset();
    return false;
  }
  query.reset(dtAllocNavMeshQuery());
  // 2048 is the number of search nodes. A search that runs out of them ends at the best polygon
  // found so far, which FindPath reports as Partial.
  if (dtStatusFailed(query->init(mesh.get(), 2048))) {
    mesh.reset();
    query.reset();
    return false;
  }
  return true;
}

// Services stack: the newest becomes current and remembers the one before it, which the destructor
// puts back.
Navigation::Navigation(bool buildOnSceneLoad, Settings settings)
    : impl_(std::make_unique<Impl>()), settings_(settings), buildOnSceneLoad_(buildOnSceneLoad), previous_(g_navigation) {
  g_navigation = this;
}

Navigation::~Navigation() {
  if (g_navigation == this) g_navigation = previous_;
}

Navigation* Navigation::Find() { return g_navigation; }

Navigation& Navigation::Current() {
  assert(g_navigation && "no navigation service");
  return *g_navigation;
}

// Load sets the query last and resets it on failure, so a query implies a mesh that is ready.
bool Navigation::hasMesh() const { return impl_->query != nullptr; }

void Navigation::Clear() {
  // The query goes first because it points into the mesh.
  impl_->query.reset();
  impl_->mesh.reset();
}

// A mesh built off the main loop: touches nothing but its own data and logs nothing.
struct Navigation::Computed {
  // Null unless report.ok is true; Install relies on this when it moves it into impl_.
  std::unique_ptr<Impl> impl;
  BuildReport report;
  std::size_t droppedTriangles = 0;
  std::uint64_t cacheKey = 0;
  std::string cacheProblem;  // a kept mesh was there but unusable
};

// Reads live scene objects and writes area numbers back to them, so it belongs on the main loop,
// before any worker starts. Marks and triangles are copied into the Input.
void Navigation::Gather(const Scene& scene, const Settings& settings, Input& in) {
  std::vector<Collider*> colliders;
  scene.FindComponents(colliders);
  for (const Collider* c : colliders) {
    // Things that move or can be walked through are no ground: triggers, colliders with a rigid
    // body and characters would otherwise leave a fixed hole or step where they stood at build
    // time.
    if (!c->IsActiveAndEnabled() || c->isTrigger() || c->rigidBody() ||
        dynamic_cast<const CharacterController*>(c))
      continue;
    if (!((settings.layerMask >> c->object().layer()) & 1u)) continue;
    c->AppendTriangles(in.verts, in.tris);
  }
  std::vector<NavArea*> areas;
  scene.FindComponents(areas);
  int gates = 0;
  for (NavArea* a : areas) {
    // Cleared first, so that an area skipped below does not keep a number from an earlier build
    // and switch some other gate's polygons.
    a->SetArea(0);
    if (!a->IsActiveAndEnabled() || !IsFinite(a->Mark().min) || !IsFinite(a->Mark().max)) continue;
    NavMark m = a->Mark();
    if (a->kind() == NavArea::Kind::Gate) {
      if (gates == kMaxGates) {
        Log::Warning("Navigation: more than {} gates; '{}' is plain floor", kMaxGates, a->object().name());
        // Skips the push as well: a mark with area 0 means blocked, which would wall off the gate
        // instead of leaving plain floor.
        continue;
      }
      m.area = static_cast<std::uint8_t>(++gates);
      a->SetArea(m.area);
      // Bit n stands for area n, so gate 3 sets the value 8. The state is kept apart from the mark
      // and so out of the cache key: a layout shares one kept mesh whether its doors are open or
      // shut.
      if (!a->isOpen()) in.shutGates |= std::uint64_t{1} << m.area;
    }
    in.marks.push_back(m);
  }
}

bool Navigation::Build(const Settings& settings) {
  if (!Engine::HasCurrent()) return false;
  Input in;
  // Runs on the unchecked settings, which is fine as Gather reads only layerMask and SaneSettings
  // preserves it.
  Gather(Engine::Current().scene(), settings, in);
  Clear();
  settings_ = settings;
  SaneSettings(settings_);
  return Install(Compute(in.verts, in.tris, in.marks, settings_, cacheFolder_), in.shutGates);
}

bool Navigation::Build(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const Settings& settings,
                       const std::vector<NavMark>& marks) {
  // The old mesh goes before the new one is known to work, so a failed build leaves no mesh rather
  // than one for other ground.
  Clear();
  settings_ = settings;
  SaneSettings(settings_);
  // No gates are passed as shut, so marks with an area of their own start open here; SetGateOpen
  // can shut them by that number.
  return Install(Compute(vertices, indices, marks, settings_, cacheFolder_), 0);
}

Navigation::Computed Navigation::Compute(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                         const std::vector<NavMark>& marks, const Settings& settings,
                                         const std::filesystem::path& cacheFolder) {
  const auto start = std::chrono::steady_clock::now();
  Computed out;
  // One bad object must not cost the whole mesh: drop its triangles only.
  std::vector<int> kept;
  kept.reserve(indices.size());
  const int n = static_cast<int>(vertices.size());
  // Kept triangles still index the full vertex list, so bad vertices stay in it unused; BuildMesh
  // takes its bounds from the indices for that reason. One or two indices left over at the end
  // form no triangle and are not read.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    bool ok = true;
    for (std::size_t k = 0; k < 3; ++k) {
      const int v = indices[i + k];
      ok = ok && v >= 0 && v < n && IsFinite(vertices[static_cast<std::size_t>(v)]);
    }
    if (ok) kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
  }
  // Rounded up so that leftover indices count as one dropped triangle: 7 indices with 6 kept give
  // (7 - 6 + 2) / 3 = 1, and 9 with 6 kept also give 1.
  out.droppedTriangles = (indices.size() - kept.size() + 2) / 3;
  out.report.inputTriangles = static_cast<int>(kept.size() / 3);
  if (out.report.inputTriangles == 0) return out;
  out.impl = std::make_unique<Impl>();
  if (!cacheFolder.empty()) {
    // Hashes the kept triangles, the ones a build would use. The marks carry the gate numbers, so
    // gates gathered in another order can give another key.
    out.cacheKey = NavMeshCache::Key(vertices, kept, marks, settings);
    NavMeshCache::Lookup found = NavMeshCache::Load(cacheFolder, out.cacheKey);
    if (found.entry && out.impl->Load(found.entry->data)) {
      out.report.ok = out.report.fromCache = true;
      out.report.vertices = found.entry->vertices;
      out.report.polygons = found.entry->polygons;
      out.impl->data.clear();
      out.report.milliseconds =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      return out;
    }
    // Load leaves the Impl without a mesh when it fails, so the same one is used for the build
    // below. With no file there, the problem stays empty and nothing is reported.
    if (found.entry) found.problem = "the navigation library refused its mesh";
    out.cacheProblem = std::move(found.problem);
  }
  // Passes the vertices as a flat float array, which relies on Vec3 being three packed floats.
  out.report.ok =
      out.impl->BuildMesh(&vertices[0].x, n, kept.data(), out.report.inputTriangles, marks, settings, out.report);
  if (!out.report.ok) out.impl.reset();
  out.report.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return out;
}

// Runs on the main loop: it logs, replaces impl_ and writes the cache file. The three outcomes are
// told apart in order: no usable triangles, a build that failed, and a mesh.
bool Navigation::Install(Computed built, std::uint64_t shutGates) {
  report_ = built.report;
  if (built.droppedTriangles)
    Log::Warning("Navigation: left out {} triangles with a vertex out of range or not finite", built.droppedTriangles);
  if (!built.cacheProblem.empty())
    Log::Warning("Navigation: the kept mesh '{}' is damaged ({}); building it again",
                 NavMeshCache::FileFor(cacheFolder_, built.cacheKey).string(), built.cacheProblem);
  if (report_.inputTriangles == 0) {
    Log::Warning("Navigation: no usable ground geometry; agents will not move");
    return false;
  }
  if (!report_.ok) {
    Clear();
    Log::Warning("Navigation: the build gave no walkable polygons from {} triangles; agents will not move",
                 report_.inputTriangles);
    return false;
  }
  impl_ = std::move(built.impl);
  // Needed for kept meshes as much as for built ones, because both come with their gates open. It
  // has to follow the move, since SetGateOpen works on impl_.
  for (int area = 1; area <= kMaxGates; ++area)
    if ((shutGates >> area) & 1u) SetGateOpen(static_cast<std::uint8_t>(area), false);
  if (report_.fromCache) {
    Log::Info("Navigation: loaded {} polygons, {} vertices for {} triangles from the mesh cache", report_.polygons,
              report_.vertices, report_.inputTriangles);
    return true;
  }
  Log::Info("Navigation: built {} polygons, {} vertices from {} triangles", report_.polygons, report_.vertices,
            report_.inputTriangles);
  if (!cacheFolder_.empty() && built.cacheKey) {
    // These are the bytes as built: shutting gates above changed the mesh's own copy, not this
    // one, so the file does not remember which doors were shut.
    NavMeshCache::Entry entry{std::move(impl_->data), report_.vertices, report_.polygons, report_.inputTriangles};
    NavMeshCache::Save(cacheFolder_, built.cacheKey, entry);
  }
  impl_->data.clear();
  return true;
}

// Opens or shuts by polygon flags, so no rebuild is needed and the next FindPath sees it; paths
// already handed out stay as they are. Area numbers of gates must stay clear of RC_WALKABLE_AREA
// (63), which plain floor carries, or shutting a gate would shut the floor too.
void Navigation::SetGateOpen(std::uint8_t area, bool open) {
  if (!hasMesh() || area == 0) return;
  dtNavMesh& m = *impl_->mesh;
  for (int t = 0; t < m.getMaxTiles(); ++t) {
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(m).getTile(t);
    // Detour keeps a fixed array of tile slots, and an empty slot has no header.
    if (!tile || !tile->header) continue;
    // A polygon's index sits in the low bits of its reference, so or-ing it onto the tile's base
    // gives the full reference.
    const dtPolyRef base = m.getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i)
      if (tile->polys[i].getArea() == area) m.setPolyFlags(base | static_cast<dtPolyRef>(i), open ? kWalkFlag : 0);
  }
}

std::optional<Vec3> Navigation::SamplePosition(const Vec3& point, float maxDistance) const {
  Vec3 nearest;
  if (!NearestWithin(point, maxDistance, nearest)) return std::nullopt;
  // The distance was judged on the mesh's own point; grounding comes after and may shift the
  // height a little.
  Ground(nearest);
  return nearest;
}

bool Navigation::Near(const Vec3& point, float maxDistance) const {
  Vec3 nearest;
  return NearestWithin(point, maxDistance, nearest);
}

bool Navigation::NearestWithin(const Vec3& point, float maxDistance, Vec3& nearest) const {
  if (!hasMesh() || !IsFinite(point) || !std::isfinite(maxDistance) || maxDistance <= 0) return false;
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  // Detour searches a box, so the corners have to be cut off afterwards: with a distance of 2, a
  // point 1.5 away along both x and z lies in the box but is 2.12 away and is refused.
  return impl_->Snap(point, ext, ref, nearest) && glm::length(nearest - point) <= maxDistance;
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls it tight into
// corners. The first corner is the snapped start, not `from` itself. On Invalid, corners is left
// empty.
NavPathStatus Navigation::FindPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
  corners.clear();
  if (!hasMesh() || !IsFinite(from) || !IsFinite(to)) return NavPathStatus::Invalid;
  ++pathQueries_;
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start, end;
  if (!impl_->Snap(from, kSnapExtents, startRef, start) || !impl_->Snap(to, kSnapExtents, endRef, end))
    return NavPathStatus::Invalid;
  int count = 0;
  const dtStatus st =
      impl_->query->findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, impl_->polys, &count, kMaxPathPolys);
  if (dtStatusFailed(st) || count == 0) return NavPathStatus::Invalid;
  bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT);
  // Detour gives the way to the nearest polygon it reached when the goal is cut off, by a shut
  // gate for instance. Without moving the end, the straight path would aim at a point outside the
  // last polygon.
  if (impl_->polys[count - 1] != endRef) {
    // Ends short: aim at the closest point of the last polygon reached.
    partial = true;
    impl_->query->closestPointOnPoly(impl_->polys[count - 1], &end.x, &end.x, nullptr);
  }
  int n = 0;
  impl_->query->findStraightPath(&start.x, &end.x, impl_->polys, count, impl_->straight, nullptr,
                                 impl_->straightRefs, &n, kMaxPathPolys);
  for (int i = 0; i < n; ++i) {
    Vec3 c(impl_->straight[i * 3], impl_->straight[i * 3 + 1], impl_->straight[i * 3 + 2]);
    // Corners sit on the coarse polygons; put them on the detailed surface.
    float h = 0;
    // When the lookup fails the corner keeps the height the straight path gave it.
    if (dtStatusSucceed(impl_->query->getPolyHeight(impl_->straightRefs[i], &c.x, &h))) c.y = h;
    Ground(c);
    corners.push_back(c);
  }
  if (corners.empty()) return NavPathStatus::Invalid;
  return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

void Navigation::Ground(Vec3& p) const {
  // Recast rounds surfaces up to whole cells: drop points onto the static solid
  // they stand on, when it is within a few cells below. Never up: a solid made
  // after the build (a candle put by a grave) is not something to climb onto.
  const Physics* physics = Physics::Find();
  if (!physics) return;
  // With a cell height of 0.2 the ray runs from 0.4 above the point to 0.4 below, and hits up to
  // 0.1 above it count. For a point at 1.0, surfaces at 1.3 and 0.9 give 0.9: the first is too
  // high, and the highest of the rest wins.
  const float reach = settings_.cellHeight * 2, above = settings_.cellHeight * 0.5f;
  physics->RaycastAll(p + Vec3(0, reach, 0), Vec3(0, -1, 0), groundHits_, 2 * reach, settings_.layerMask);
  float best = -1e30f;
  for (const RaycastHit& h : groundHits_)
    if (h.collider->kind() == BodyKind::Static && h.point.y <= p.y + above) best = std::max(best, h.point.y);
  // With no fitting surface the point keeps the mesh's height.
  if (best > -1e30f) p.y = best;
}

void Navigation::DumpMesh() const {
  if (!hasMesh()) {
    Log::Info("Navigation: no mesh");
    return;
  }
  const dtNavMesh& m = *impl_->mesh;
  Log::Info("Navigation: {} polygons, {} vertices (build {:.1f} ms)", report_.polygons, report_.vertices,
            report_.milliseconds);
  for (int t = 0; t < m.getMaxTiles(); ++t) {
    const dtMeshTile* tile = m.getTile(t);
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& p = tile->polys[i];
      std::string line = fmt::format("  poly {} area {}:", i, p.getArea());
      for (int k = 0; k < p.vertCount; ++k) {
        // Vertices lie in one flat array of x, y, z, so vertex 5 starts at index 15.
        const float* v = &tile->verts[p.verts[k] * 3];
        line += fmt::format(" ({:.2f}, {:.2f}, {:.2f})", v[0], v[1], v[2]);
      }
      Log::Info("{}", line);
    }
  }
}

// A scene built behind a loading screen gets its mesh built beside the main
// loop; the frames go on meanwhile.
bool Navigation::OnScenePreparing(Scene& scene) {
  // Returns true when the scene may start. The call is repeated each frame until then: the first
  // starts the worker and later ones poll it.
  if (!buildOnSceneLoad_ || prepared_) return true;
  if (!pending_.valid()) {
    auto in = std::make_shared<Input>();
    Gather(scene, settings_, *in);
    if (in->tris.empty()) return prepared_ = true;  // menus without ground get no mesh and no warning
    Clear();
    SaneSettings(settings_);
    pendingShut_ = in->shutGates;
    // The worker gets copies of the settings and the folder and shares ownership of the input, so
    // it reads neither the scene nor this object while frames go on.
    pending_ = std::async(std::launch::async, [in, s = settings_, folder = cacheFolder_] {
      return std::make_unique<Computed>(Compute(in->verts, in->tris, in->marks, s, folder));
    });
    return false;
  }
  // Runs on a fixed frame step (headless, tests, scripted input) are the same
  // game frame for frame: there the next frame waits for the mesh.
  const bool fixedStep = Engine::HasCurrent() && Engine::Current().config().fixedFrameDt > 0;
  if (!fixedStep && pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  // get() leaves pending_ invalid, so the next scene starts a worker of its own. The gates are
  // shut as they stood when the scene was gathered.
  Install(std::move(*pending_.get()), pendingShut_);
  return prepared_ = true;
}

void Navigation::OnSceneLoaded(Scene& scene) {
  // Covers scenes that did not go through OnScenePreparing; the build then blocks this call until
  // it is done.
  if (buildOnSceneLoad_ && !prepared_) {
    // Scenes without ground (menus) get no mesh and no warning.
    std::vector<Collider*> colliders;
    scene.FindComponents(colliders);
    if (!colliders.empty()) Build(settings_);
  }
  // The flag counts for one scene; left set, it would make the next one skip its build.
  prepared_ = false;
  if (dumpOnSceneLoad_) DumpMesh();
}

void Navigation::OnSceneUnloading(Scene&) {
  if (pending_.valid()) pending_.wait();  // a change given up halfway: the worker's data goes with it
  pending_ = {};
  prepared_ = false;
  Clear();
}

}  // namespace jm::platform
