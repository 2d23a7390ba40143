#pragma once
// The room lamps' light baked into the static batches' vertices, kept on disk
// under a hash of all the bake reads: the shadow casters' triangles, every
// baked vertex (position and normal, batch by batch, with the lamps it takes)
// and the lamps (position, range, room), and LampBaker's version. An unchanged
// house loads its light instead of casting the rays again; a changed one
// misses, bakes and keeps its own; a damaged file is reported and baked again.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/StaticBatcher.h"
#include "platform/store/CacheFile.h"

namespace jm::platform {

class LampBakeCache {
 public:
  // An empty folder keeps nothing.
  explicit LampBakeCache(std::filesystem::path folder);

  // The batches' lamps (StaticBatch::lamps) must be chosen already.
  static std::uint64_t Key(const std::vector<Vec3>& occluders, const std::vector<StaticBatch>& batches,
                           const std::vector<BakedLamp>& lamps);
  // Writes the light kept for `key` into the baked batches' vertices. False
  // when none was kept, or (with `problem` set) when the file was unusable.
  bool Load(std::uint64_t key, std::vector<StaticBatch>& batches, std::string& problem) const;
  // False (logged) when it cannot keep the light.
  bool Save(std::uint64_t key, const std::vector<StaticBatch>& batches) const;
  std::filesystem::path FileFor(std::uint64_t key) const { return file_.FileFor(key); }
  bool enabled() const { return !file_.folder().empty(); }

 private:
  CacheFile file_;
};

}  // namespace jm::platform
