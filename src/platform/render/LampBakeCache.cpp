/*
 * Stores the baked lamp light of the static batches in a cache file and puts it back into their
 * vertices. Key hashes the inputs of a bake, and Load and Save find the file by that key. The
 * payload is bare floats, five for each vertex of the batches that take a lamp, in batch and
 * vertex order. Load and Save must therefore walk the batches alike, and Key hashes them in that
 * same order.
 */
#include "platform/render/LampBakeCache.h"

#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/LampBaker.h"

namespace jm::platform {

namespace {

constexpr char kKind[] = "JMLAMP01";
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
constexpr std::size_t kFloatsPerVertex = 5;  // lamp (2), lampDirection (3)

// The first lamp slot alone decides: a batch with -1 there is left out of the key, the payload and
// the vertex count alike.
bool Baked(const StaticBatch& b) { return b.lamps[0] >= 0; }

std::size_t BakedVertices(const std::vector<StaticBatch>& batches) {
  std::size_t n = 0;
  for (const StaticBatch& b : batches)
    if (Baked(b)) n += b.mesh->vertices().size();
  return n;
}

}  // namespace

LampBakeCache::LampBakeCache(std::filesystem::path folder)
    : file_(std::move(folder), "lamps", std::string_view(kKind, 8), kMaxFileBytes) {}

std::uint64_t LampBakeCache::Key(const std::vector<Vec3>& occluders, const std::vector<StaticBatch>& batches,
                                 const std::vector<BakedLamp>& lamps) {
  CacheHasher h;
  h.Word(LampBaker::kVersion);
  // Each count goes in ahead of its list, so entries cannot shift from one list to the next and
  // still give the same stream.
  h.Word(static_cast<std::uint32_t>(occluders.size()));
  h.Bytes(occluders.data(), occluders.size() * sizeof(Vec3));
  h.Word(static_cast<std::uint32_t>(lamps.size()));
  for (const BakedLamp& l : lamps) {
    h.Float(l.position.x), h.Float(l.position.y), h.Float(l.position.z), h.Float(l.range);
    h.Word(static_cast<std::uint32_t>(l.room));
  }
  for (const StaticBatch& b : batches) {
    if (!Baked(b)) continue;
    // Adding 1 turns "no lamp" (-1) into 0. Lamps 0 and 2 pack as 1 | 3 << 8 = 769, lamp 0 alone
    // as 1.
    h.Word(static_cast<std::uint32_t>(b.lamps[0] + 1) | static_cast<std::uint32_t>(b.lamps[1] + 1) << 8);
    h.Word(static_cast<std::uint32_t>(b.mesh->vertices().size()));
    for (const MeshVertex& v : b.mesh->vertices()) {
      h.Float(v.position.x), h.Float(v.position.y), h.Float(v.position.z);
      h.Float(v.normal.x), h.Float(v.normal.y), h.Float(v.normal.z);
    }
  }
  return h.value();
}

bool LampBakeCache::Load(std::uint64_t key, std::vector<StaticBatch>& batches, std::string& problem) const {
  if (!enabled() || BakedVertices(batches) == 0) return false;
  CacheFile::Lookup found = file_.Load(key);
  problem = std::move(found.problem);
  if (!found.payload) return false;
  const std::string& payload = *found.payload;
  const std::size_t vertices = BakedVertices(batches);
  // Checked before the first write, so a payload of the wrong size leaves the vertices as they
  // were. 1000 vertices need 1000 * 5 * 4 = 20000 bytes.
  if (payload.size() != vertices * kFloatsPerVertex * sizeof(float)) {
    problem = "holds " + std::to_string(payload.size()) + " bytes of light for " + std::to_string(vertices) + " vertices";
    return false;
  }
  const char* at = payload.data();
  for (StaticBatch& b : batches) {
    if (!Baked(b)) continue;
    for (MeshVertex& v : b.mesh->vertices()) {
      float f[kFloatsPerVertex];
      std::memcpy(f, at, sizeof f);
      at += sizeof f;
      // The same float order as in Save; a change to one needs the other changed too.
      v.lamp = {f[0], f[1]};
      v.lampDirection = {f[2], f[3], f[4]};
    }
  }
  return true;
}

bool LampBakeCache::Save(std::uint64_t key, const std::vector<StaticBatch>& batches) const {
  if (!enabled() || BakedVertices(batches) == 0) return false;
  std::string payload;
  payload.reserve(BakedVertices(batches) * kFloatsPerVertex * sizeof(float));
  for (const StaticBatch& b : batches) {
    if (!Baked(b)) continue;
    for (const MeshVertex& v : b.mesh->vertices()) {
      const float f[kFloatsPerVertex] = {v.lamp.x, v.lamp.y, v.lampDirection.x, v.lampDirection.y, v.lampDirection.z};
      payload.append(reinterpret_cast<const char*>(f), sizeof f);
    }
  }
  if (file_.Save(key, payload)) return true;
  Log::Warning("Renderer: cannot keep the baked lamp light in '{}'; it is baked again at the next start",
               file_.folder().string());
  return false;
}

}  // namespace jm::platform
