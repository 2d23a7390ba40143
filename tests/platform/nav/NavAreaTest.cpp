// Boxes of the ground with their own rule: a gate in a wall's only doorway that
// shuts and opens the way at once, also on a mesh loaded from the cache, and a
// low slab nobody is to walk over, which the paths go round.
#include <gtest/gtest.h>

#include <vector>

#include "platform/nav/NavArea.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsTestWorld.h"
#include "support/TempDir.h"

namespace jm::test {
namespace {

// A 20 x 20 floor cut by a wall along z = 0 with one doorway at x = 0, a gate
// in it, and a slab 0.3 high (a grave's mound) south of the wall.
struct GatedFloor {
  explicit GatedFloor(const std::filesystem::path& folder = {}, bool gateOpen = true) {
    world.Floor(20);
    world.Box("WallWest", {-5.5f, 1, 0}, {9, 2, 0.4f}, "Static");
    world.Box("WallEast", {5.5f, 1, 0}, {9, 2, 0.4f}, "Static");
    world.Box("Slab", {5, 0.15f, -5}, {1.8f, 0.3f, 1.8f}, "Static")
        .AddComponent<NavArea>(NavArea::Kind::Blocked, Vec3(1.8f, 1, 1.8f));
    SceneObject& doorway = world.engine.scene().CreateObject("Doorway");
    gate = &doorway.AddComponent<NavArea>(NavArea::Kind::Gate, Vec3(2, 2, 1.2f), gateOpen);
    nav.SetCacheFolder(folder);
  }
  NavPathStatus Through(std::vector<Vec3>& corners) const { return nav.FindPath({0, 0, -6}, {0, 0, 6}, corners); }

  PhysicsTestWorld world;
  Navigation& nav = world.engine.AddService<Navigation>();
  NavArea* gate = nullptr;
};

float Length(const std::vector<Vec3>& corners) {
  float d = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) d += glm::length(corners[i] - corners[i - 1]);
  return d;
}

TEST(NavArea, AShutGateKeepsPathsOutOfItsDoorwayUntilItOpensAlsoOnAMeshFromTheCache) {
  TempDir dir{"nav-area"};
  for (const bool fromCache : {false, true}) {
    SCOPED_TRACE(fromCache ? "loaded from the cache" : "built");
    GatedFloor floor(dir.path(), false);
    ASSERT_TRUE(floor.nav.Build());
    EXPECT_EQ(floor.nav.lastBuild().fromCache, fromCache);
    std::vector<Vec3> corners;
    EXPECT_EQ(floor.Through(corners), NavPathStatus::Partial) << "no way but the doorway";
    ASSERT_FALSE(corners.empty());
    EXPECT_LT(corners.back().z, -0.3f) << "ends short of the shut doorway";
    const auto inDoorway = floor.nav.SamplePosition({0, 0, 0}, 0.3f);
    EXPECT_FALSE(inDoorway.has_value()) << "nothing of the mesh to stand on in it";

    floor.gate->SetOpen(true);
    EXPECT_EQ(floor.Through(corners), NavPathStatus::Complete);
    EXPECT_NEAR(Length(corners), 12, 0.5f) << "straight through";
    floor.gate->SetOpen(false);
    EXPECT_EQ(floor.Through(corners), NavPathStatus::Partial);
  }
}

TEST(NavArea, PathsGoRoundABlockedSlabInsteadOfSteppingOverIt) {
  GatedFloor floor;
  ASSERT_TRUE(floor.nav.Build());
  std::vector<Vec3> corners;
  ASSERT_EQ(floor.nav.FindPath({2, 0, -5}, {8, 0, -5}, corners), NavPathStatus::Complete);
  EXPECT_GT(Length(corners), 6.5f) << "round it, not over";
  for (const Vec3& c : corners) {
    EXPECT_LT(c.y, 0.05f);
    EXPECT_FALSE(std::abs(c.x - 5) < 0.9f && std::abs(c.z + 5) < 0.9f) << "a corner on the slab";
  }
  const auto onSlab = floor.nav.SamplePosition({5, 0.3f, -5}, 2);
  ASSERT_TRUE(onSlab.has_value());
  EXPECT_GT(std::max(std::abs(onSlab->x - 5), std::abs(onSlab->z + 5)), 0.9f) << "the nearest floor is beside it";
}

}  // namespace
}  // namespace jm::test
