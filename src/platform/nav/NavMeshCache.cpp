#include "platform/nav/NavMeshCache.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace jm::platform {

namespace {

// Bump when the file layout or the way meshes are built changes: old files
// then simply miss.
constexpr char kMagic[8] = {'J', 'M', 'N', 'A', 'V', '0', '1', '\n'};

constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

struct Header {
  char magic[8];
  std::uint64_t key;
  std::int32_t vertices, polygons, inputTriangles;
  std::uint32_t dataSize;
  std::uint64_t dataHash;
};

class Hasher {
 public:
  void Word(std::uint32_t w) {
    h_ ^= w;
    h_ *= 0x100000001b3ull;
    h_ ^= h_ >> 29;
  }
  void Float(float f) {
    std::uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    Word(w);
  }
  void Bytes(const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; i += 4) {
      std::uint32_t w = 0;
      std::memcpy(&w, p + i, std::min<std::size_t>(4, n - i));
      Word(w);
    }
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

std::uint64_t HashData(const std::vector<unsigned char>& data) {
  Hasher h;
  h.Bytes(data.data(), data.size());
  h.Word(static_cast<std::uint32_t>(data.size()));
  return h.value();
}

}  // namespace

std::uint64_t NavMeshCache::Key(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                                const std::vector<NavMark>& marks, const NavMeshSettings& s) {
  Hasher h;
  h.Bytes(reinterpret_cast<const unsigned char*>(kMagic), sizeof kMagic);
  for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                  s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
    h.Float(f);
  for (int i : {s.regionMinSize, s.regionMergeSize, s.vertsPerPoly}) h.Word(static_cast<std::uint32_t>(i));
  h.Word(s.layerMask);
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
  return folder / fmt::format("navmesh-{:016x}.bin", key);
}

std::string NavMeshCache::Encode(std::uint64_t key, const Entry& e) {
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.key = key;
  h.vertices = e.vertices;
  h.polygons = e.polygons;
  h.inputTriangles = e.inputTriangles;
  h.dataSize = static_cast<std::uint32_t>(e.data.size());
  h.dataHash = HashData(e.data);
  std::string out(sizeof h + e.data.size(), '\0');
  std::memcpy(out.data(), &h, sizeof h);
  if (!e.data.empty()) std::memcpy(out.data() + sizeof h, e.data.data(), e.data.size());
  return out;
}

NavMeshCache::Lookup NavMeshCache::Decode(std::uint64_t key, const std::string& bytes) {
  Lookup r;
  Header h{};
  if (bytes.size() < sizeof h) {
    r.problem = fmt::format("{} bytes, shorter than its header", bytes.size());
    return r;
  }
  std::memcpy(&h, bytes.data(), sizeof h);
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
    r.problem = "not a navigation mesh file of this version";
    return r;
  }
  if (h.key != key) {
    r.problem = "made for other ground";
    return r;
  }
  if (h.dataSize != bytes.size() - sizeof h || h.dataSize == 0) {
    r.problem = fmt::format("says {} bytes of mesh, holds {}", h.dataSize, bytes.size() - sizeof h);
    return r;
  }
  Entry e;
  e.data.assign(bytes.begin() + sizeof h, bytes.end());
  if (HashData(e.data) != h.dataHash) {
    r.problem = "its mesh does not match its checksum";
    return r;
  }
  e.vertices = h.vertices;
  e.polygons = h.polygons;
  e.inputTriangles = h.inputTriangles;
  r.entry = std::move(e);
  return r;
}

NavMeshCache::Lookup NavMeshCache::Load(const std::filesystem::path& folder, std::uint64_t key) {
  const std::filesystem::path file = FileFor(folder, key);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  if (!std::filesystem::is_regular_file(file, ec)) return {std::nullopt, "not a plain file"};
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFileBytes) return {std::nullopt, ec ? ec.message() : "far too large"};
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return {std::nullopt, "it could not be read"};
  return Decode(key, bytes);
}

// A cache, not a record: no sync, but a writer of its own temporary file, so
// that two games starting at once cannot mix their writes.
bool NavMeshCache::Save(const std::filesystem::path& folder, std::uint64_t key, const Entry& entry) {
  const std::filesystem::path file = FileFor(folder, key);
  const std::filesystem::path tmp = file.string() + "." + std::to_string(::getpid()) + ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  bool ok = !ec;
  if (ok) {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    const std::string bytes = Encode(key, entry);
    ok = static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
    out.close();
    ok = ok && !out.fail();
    if (ok) std::filesystem::rename(tmp, file, ec);
    ok = ok && !ec;
  }
  if (!ok) {
    std::filesystem::remove(tmp, ec);
    Log::Warning("Navigation: cannot keep the mesh in '{}'; it is built again at the next start", folder.string());
  }
  return ok;
}

}  // namespace jm::platform
