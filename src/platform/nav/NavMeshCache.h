#pragma once
// Built navigation meshes kept on disk (CacheFile), keyed by a hash of what
// went into the build: the ground's triangles, the marked boxes and the build
// settings. A start whose ground is unchanged loads its mesh instead of
// building it again; a changed layout has another key and builds (and keeps)
// its own. A file that does not read back whole and sound is reported, and
// the mesh is built again.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshSettings.h"

namespace jm::platform {

class NavMeshCache {
 public:
  // What a kept mesh holds: the engine-ready mesh data and the build's counts.
  struct Entry {
    std::vector<unsigned char> data;
    int vertices = 0, polygons = 0, inputTriangles = 0;
  };
  struct Lookup {
    std::optional<Entry> entry;  // found and sound
    std::string problem;         // set when a file was there but unusable
  };

  static std::uint64_t Key(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                           const std::vector<NavMark>& marks, const NavMeshSettings& settings);
  static std::filesystem::path FileFor(const std::filesystem::path& folder, std::uint64_t key);
  // Reads the mesh kept for `key`; touches nothing else and logs nothing (it
  // runs beside the main loop).
  static Lookup Load(const std::filesystem::path& folder, std::uint64_t key);
  // Keeps a mesh for `key` (written atomically); false (logged) when it cannot.
  static bool Save(const std::filesystem::path& folder, std::uint64_t key, const Entry& entry);
};

}  // namespace jm::platform
