#pragma once
// Walkable surface of the loaded scene, built with Recast from its static solid
// colliders (or from given triangles), and path queries on it with Detour.
// Agents (NavAgent) ask it for paths; game code asks for the nearest point.
// The mesh belongs to the loaded scene and goes when the scene unloads.
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Service.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavBuildReport.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/physics/RaycastHit.h"

namespace jm::platform {

enum class NavPathStatus : std::uint8_t { Complete, Partial, Invalid };

class Navigation : public Service {
 public:
  using Settings = NavMeshSettings;
  using BuildReport = NavBuildReport;
  // A build refuses ground beyond these (logged): far larger than any level,
  // small enough that the heightfield stays a sane allocation.
  static constexpr float kMaxWorldExtent = 5000.0f;  // metres from the origin
  static constexpr double kMaxGridCells = 16.0 * 1024 * 1024;

  // buildOnSceneLoad: build from every scene that has static solids as it loads, with `settings`.
  explicit Navigation(bool buildOnSceneLoad = false, Settings settings = {});
  ~Navigation() override;
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  static Navigation* Find();
  static Navigation& Current();

  // From the static, solid colliders of the loaded scene (no RigidBody, not volumes,
  // not characters) and its NavArea boxes. Returns false (logged) when nothing
  // walkable came out.
  bool Build(const Settings& settings = {});
  bool Build(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const Settings& settings = {},
             const std::vector<NavMark>& marks = {});
  void Clear();
  bool hasMesh() const;
  // Where built meshes are kept (NavMeshCache), so that ground that has not
  // changed is loaded, not built. Empty (the default): every build builds.
  void SetCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
  const std::filesystem::path& cacheFolder() const { return cacheFolder_; }
  const BuildReport& lastBuild() const { return report_; }
  const Settings& settings() const { return settings_; }

  // The nearest point of the mesh within maxDistance, or none.
  std::optional<Vec3> SamplePosition(const Vec3& point, float maxDistance) const;
  // Whether the mesh comes within maxDistance of the point: SamplePosition's
  // answer without the point, so without putting it on the ground.
  bool Near(const Vec3& point, float maxDistance) const;
  // Corner points from `from` to `to` (both snapped to the mesh). Partial: `to` cannot
  // be reached and the path ends as near as it gets. Invalid: no path (corners empty).
  NavPathStatus FindPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;
  std::uint64_t pathQueries() const { return pathQueries_; }
  // Lets paths through a gate's area of the mesh, or keeps them out (NavArea::SetOpen).
  void SetGateOpen(std::uint8_t area, bool open);
  // Gates the build gave areas to, at most this many; more are left plain floor (logged).
  static constexpr int kMaxGates = 62;

  // Log lines describing the mesh, one per polygon (debug option).
  void DumpMesh() const;
  void SetDumpOnSceneLoad(bool dump) { dumpOnSceneLoad_ = dump; }

  bool OnScenePreparing(Scene& scene) override;
  void OnSceneLoaded(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;

 private:
  // The mesh's nearest point to `point` when it is within maxDistance.
  bool NearestWithin(const Vec3& point, float maxDistance, Vec3& nearest) const;
  struct Impl;
  struct Computed;
  // What a build takes from a scene: the ground's triangles, the NavArea boxes
  // (gates numbered here, in scene order) and which gates are shut now.
  struct Input {
    std::vector<Vec3> verts;
    std::vector<int> tris;
    std::vector<NavMark> marks;
    std::uint64_t shutGates = 0;  // bit n: the gate of area n
  };
  static void Gather(const Scene& scene, const Settings& settings, Input& in);
  static Computed Compute(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                          const std::vector<NavMark>& marks, const Settings& settings,
                          const std::filesystem::path& cacheFolder);
  bool Install(Computed built, std::uint64_t shutGates);
  void Ground(Vec3& p) const;
  std::unique_ptr<Impl> impl_;
  mutable std::vector<RaycastHit> groundHits_;
  Settings settings_;
  BuildReport report_;
  std::filesystem::path cacheFolder_;
  bool buildOnSceneLoad_;
  bool dumpOnSceneLoad_ = false;
  bool prepared_ = false;               // this scene's mesh was built while it loaded
  std::future<std::unique_ptr<Computed>> pending_;       // a build running beside the main loop
  std::uint64_t pendingShut_ = 0;                         // the gates shut when it was gathered
  mutable std::uint64_t pathQueries_ = 0;
  Navigation* previous_ = nullptr;
};

}  // namespace jm::platform
