/*
 * Checks that a navigation mesh is kept in a folder once built and loaded from there when the same
 * ground is built again. Each WalledFloor is a fresh world with its own navigation service, so the
 * folder is all that one hands to the next, and lastBuild().fromCache tells which way a mesh came.
 * Paths round the wall serve as the proof that two meshes are alike. Different ground, damaged
 * files and an unusable folder must all still end in a working mesh.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsTestWorld.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace jm::test {
namespace {

namespace fs = std::filesystem;

// A 20 x 20 floor with a wall across it from one side, the gap at the other;
// paths from one side of the wall to the other go round its end. The navigation
// service keeps its meshes in `folder`.
struct WalledFloor {
  // The wall is 14 long and centred on wallX: -3 puts it from -10 to 4, and 3 from -4 to 10, which
  // moves the gap to the other side.
  WalledFloor(const fs::path& folder, float wallX) {
    world.Floor(20);
    world.Box("Wall", {wallX, 1, 0}, {14, 2, 1}, "Static");
    nav.SetCacheFolder(folder);
  }
  // The status is not looked at; callers judge by the corners, as a straight line would have just
  // two.
  std::vector<Vec3> Path() const {
    std::vector<Vec3> corners;
    nav.FindPath({0, 0, -6}, {0, 0, 6}, corners);
    return corners;
  }
  PhysicsTestWorld world;
  Navigation& nav = world.engine.AddService<Navigation>();
};

std::vector<fs::path> Kept(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
  return files;
}

// Read in binary, so that no line-ending translation alters the bytes.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content; the temporary stream is closed at the end of the statement, before
// anyone reads the file again.
void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

TEST(NavMeshCacheTest, GroundBuiltOnceIsLoadedAfterwardsAndWalksTheSameWay) {
  TempDir dir("navcache");
  std::vector<Vec3> built;
  {
    // Lives in its own block and is gone before the second floor is made.
    WalledFloor first(dir.path(), -3);
    ASSERT_TRUE(first.nav.Build());
    EXPECT_FALSE(first.nav.lastBuild().fromCache);
    built = first.Path();
  }
  ASSERT_EQ(Kept(dir.path()).size(), 1u);
  LogCapture log;
  WalledFloor again(dir.path(), -3);
  ASSERT_TRUE(again.nav.Build());
  EXPECT_TRUE(again.nav.lastBuild().fromCache);
  EXPECT_TRUE(log.Contains("from the mesh cache"));
  const std::vector<Vec3> loaded = again.Path();
  ASSERT_GE(loaded.size(), 3u);  // round the wall's end, not through it
  ASSERT_EQ(loaded.size(), built.size());
  // Exact equality, since loading must bring back the very same mesh and not a similar one.
  for (std::size_t i = 0; i < built.size(); ++i) EXPECT_EQ(loaded[i], built[i]) << "corner " << i;
}

TEST(NavMeshCacheTest, AMovedWallBuildsItsOwnMeshAndThePathGoesRoundItsNewEnd) {
  TempDir dir("navcache");
  float firstEnd = 0;
  {
    WalledFloor left(dir.path(), -3);  // the gap is at x > 4
    ASSERT_TRUE(left.nav.Build());
    const auto path = left.Path();
    ASSERT_GE(path.size(), 3u);
    // Corner 0 is the start, so corner 1 is where the path turns round the wall's end.
    firstEnd = path[1].x;
  }
  WalledFloor right(dir.path(), 3);  // the gap is at x < -4
  ASSERT_TRUE(right.nav.Build());
  EXPECT_FALSE(right.nav.lastBuild().fromCache);
  // The mesh for the old wall stays beside the new one.
  EXPECT_EQ(Kept(dir.path()).size(), 2u);
  const auto path = right.Path();
  ASSERT_GE(path.size(), 3u);
  EXPECT_GT(firstEnd, 3.5f);
  EXPECT_LT(path[1].x, -3.5f);
}

TEST(NavMeshCacheTest, ADamagedKeptMeshIsBuiltAgainWithAWarningAndKeptSoundAgain) {
  // Each damage takes the file's bytes and returns what is written back. XOR with a value other
  // than zero is sure to change the byte.
  const struct {
    const char* what;
    std::function<std::string(std::string)> damage;
  } cases[] = {
      {"cut short", [](std::string b) { return b.substr(0, 10); }},
      {"cut in its mesh", [](std::string b) { return b.substr(0, b.size() - 100); }},
      {"a byte of the mesh flipped", [](std::string b) { b[b.size() / 2] ^= 0x5a; return b; }},
      {"another file's header", [](std::string b) { b[0] = 'X'; return b; }},
      {"empty", [](std::string) { return std::string(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so that no mesh mended in one can be loaded in the next.
    TempDir dir("navcache");
    std::vector<Vec3> built;
    {
      WalledFloor first(dir.path(), -3);
      ASSERT_TRUE(first.nav.Build());
      built = first.Path();
    }
    const fs::path file = Kept(dir.path()).at(0);
    // The file keeps its name, so it is still found for this ground and the damage has to be
    // noticed from its content.
    Write(file, c.damage(Bytes(file)));
    {
      LogCapture log;
      WalledFloor damaged(dir.path(), -3);
      ASSERT_TRUE(damaged.nav.Build());
      EXPECT_FALSE(damaged.nav.lastBuild().fromCache);
      EXPECT_EQ(log.Count("is damaged"), 1);
      EXPECT_EQ(damaged.Path(), built);
    }
    // Loading from the cache here shows that the rebuild also replaced the damaged file.
    WalledFloor healed(dir.path(), -3);
    ASSERT_TRUE(healed.nav.Build());
    EXPECT_TRUE(healed.nav.lastBuild().fromCache);
    EXPECT_EQ(healed.Path(), built);
  }
}

TEST(NavMeshCacheTest, AFolderThatCannotBeWrittenCostsTheKeepingNotTheMesh) {
  TempDir dir("navcache");
  // A plain file holds the name, so no folder can be made there.
  Write(dir / "taken", "a file where the folder would go");
  LogCapture log;
  WalledFloor floor(dir / "taken", -3);
  ASSERT_TRUE(floor.nav.Build());
  EXPECT_GE(floor.Path().size(), 3u);
  EXPECT_EQ(log.Count("cannot keep the mesh"), 1);
}

}  // namespace
}  // namespace jm::test
