/*
 * Files a built navigation mesh under a hash of its inputs and reads it back. The payload is a
 * header of three counts followed by the raw mesh bytes; Save writes exactly what Load takes
 * apart, so the two must change together, and kKind with them. No state is kept between calls.
 */
#include "platform/nav/NavMeshCache.h"

#include <cstring>

#include "platform/core/Log.h"
#include "platform/store/CacheFile.h"

namespace jm::platform {

namespace {

// Bump the version when the payload's layout or the way meshes are built
// changes: old files then simply miss.
constexpr char kKind[] = "JMNAV02\n";
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Copied to disk byte for byte, so its layout is part of the file format: three 32-bit integers,
// 12 bytes.
struct Counts {
  std::int32_t vertices, polygons, inputTriangles;
};

CacheFile File(const std::filesystem::path& folder) {
  return CacheFile(folder, "navmesh", std::string_view(kKind, 8), kMaxFileBytes);
}

}  // namespace

std::uint64_t NavMeshCache::Key(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                                const std::vector<NavMark>& marks, const NavMeshSettings& s) {
  CacheHasher h;
  h.Bytes(kKind, 8);
  // A setting added to NavMeshSettings must be hashed here too; otherwise changing it would still
  // find the mesh built with the old value.
  for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                  s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
    h.Float(f);
  for (int i : {s.regionMinSize, s.regionMergeSize, s.vertsPerPoly}) h.Word(static_cast<std::uint32_t>(i));
  h.Word(s.layerMask);
  // Each list is preceded by its length, so that values moving from one list to the next cannot
  // give the same input to the hash.
  h.Word(static_cast<std::uint32_t>(vertices.size()));
  for (const Vec3& v : vertices) h.Float(v.x), h.Float(v.y), h.Float(v.z);
  h.Word(static_cast<std::uint32_t>(triangles.size()));
  for (int i : triangles) h.Word(static_cast<std::uint32_t>(i));
  h.Word(static_cast<std::uint32_t>(marks.size()));
  for (const NavMark& m : marks) {
    for (float f : {m.min.x, m.min.y, m.min.z, m.max.x, m.max.y, m.max.z}) h.Float(f);
    h.Word(m.area);
  }
  return h.value();
}

std::filesystem::path NavMeshCache::FileFor(const std::filesystem::path& folder, std::uint64_t key) {
  return File(folder).FileFor(key);
}

NavMeshCache::Lookup NavMeshCache::Load(const std::filesystem::path& folder, std::uint64_t key) {
  CacheFile::Lookup found = File(folder).Load(key);
  if (!found.payload) return {std::nullopt, std::move(found.problem)};
  const std::string& p = *found.payload;
  // Exactly 12 bytes would be the counts with no mesh after them, hence <= and not <.
  if (p.size() <= sizeof(Counts)) return {std::nullopt, "it holds no mesh"};
  Counts c;
  std::memcpy(&c, p.data(), sizeof c);
  Entry e;
  e.data.assign(p.begin() + sizeof c, p.end());
  e.vertices = c.vertices;
  e.polygons = c.polygons;
  e.inputTriangles = c.inputTriangles;
  return {std::move(e), {}};
}

bool NavMeshCache::Save(const std::filesystem::path& folder, std::uint64_t key, const Entry& entry) {
  const Counts c{entry.vertices, entry.polygons, entry.inputTriangles};
  std::string payload(sizeof c, '\0');
  std::memcpy(payload.data(), &c, sizeof c);
  payload.append(reinterpret_cast<const char*>(entry.data.data()), entry.data.size());
  if (File(folder).Save(key, payload)) return true;
  Log::Warning("Navigation: cannot keep the mesh in '{}'; it is built again at the next start", folder.string());
  return false;
}

}  // namespace jm::platform
