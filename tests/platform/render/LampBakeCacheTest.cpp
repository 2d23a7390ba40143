// Lamp light baked into the static world is kept between starts: the same
// house loads it and looks the same to the pixel, a changed house bakes its
// own, a damaged file is baked again with a warning and kept sound again.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/LightRoom.h"
#include "platform/render/RenderFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace jm::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> KeptLight(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
  return files;
}

// A closed room lit by one lamp, a table under it shading the floor; the
// camera looks under the table from the room's front.
class LampBakeCache : public RenderTest {
 protected:
  LampBakeCache() {
    renderer().SetBakeCacheFolder(dir.path());
    renderer().settings().ambient = {0.02f, 0.02f, 0.02f, 1};
    cam = &MainCamera({0, 0.45f, -4}, {0, 0.2f, 0});
    RoomLamp();
  }
  // The static floor and table, built anew as a new start builds them.
  void Furnish(float tableX) {
    if (furniture) {
      scene().Destroy(*furniture);
      Frame();
    }
    furniture = &scene().CreateObject("Furniture");
    auto lit = Mat(Color::White(), ShadingModel::Lit);
    for (const auto& [at, size] : {std::pair{Vec3(0, -0.05f, 0), Vec3(8, 0.1f, 8)},
                                   std::pair{Vec3(tableX, 1, 0), Vec3(1.2f, 0.06f, 1.2f)}}) {
      SceneObject& o = scene().CreateObject("Static", furniture);
      o.transform().SetPosition(at);
      o.AddComponent<MeshRenderer>(MeshFactory::Box(size), lit).SetStatic(true);
    }
  }
  float Luma(const Screenshot::Image& img, Vec3 at) { return Around(img, OnScreen(*cam, at), 0.015f).Luma(); }

  TempDir dir{"lampcache"};
  Camera* cam = nullptr;
  SceneObject* furniture = nullptr;
};

TEST_F(LampBakeCache, TheSameHouseLoadsItsLightAndLooksTheSame) {
  Furnish(0);
  const Screenshot::Image baked = Frame();
  EXPECT_FALSE(renderer().lastBakeLoaded());
  ASSERT_EQ(KeptLight(dir.path()).size(), 1u);
  EXPECT_LT(Luma(baked, {0, 0, 0}), Luma(baked, {1.6f, 0, -0.8f}) * 0.4f);  // the table's shade

  Furnish(0);
  LogCapture log;
  const Screenshot::Image& loaded = Frame();
  EXPECT_TRUE(renderer().lastBakeLoaded());
  EXPECT_TRUE(log.Contains("loaded from the bake cache"));
  EXPECT_EQ(loaded.rgba, baked.rgba);
  EXPECT_EQ(KeptLight(dir.path()).size(), 1u);
}

TEST_F(LampBakeCache, AMovedTableBakesItsOwnLightAndItsShadeGoesWithIt) {
  Furnish(0);
  const float shaded = Luma(Frame(), {0, 0, 0});
  Furnish(3.2f);  // over to the wall
  const Screenshot::Image& moved = Frame();
  EXPECT_FALSE(renderer().lastBakeLoaded());
  EXPECT_EQ(KeptLight(dir.path()).size(), 2u);
  EXPECT_GT(Luma(moved, {0, 0, 0}), std::max(shaded * 2.5f, 0.2f));  // lit where the table stood
}

TEST_F(LampBakeCache, ADamagedKeptLightIsBakedAgainWithAWarningAndKeptSoundAgain) {
  const struct {
    const char* what;
    std::function<std::string(std::string)> damage;
  } cases[] = {
      {"cut short", [](std::string b) { return b.substr(0, 10); }},
      {"cut in its light", [](std::string b) { return b.substr(0, b.size() - 20); }},
      {"a byte of the light flipped", [](std::string b) { b[b.size() / 2] ^= 0x5a; return b; }},
      {"another file's header", [](std::string b) { b[0] = 'X'; return b; }},
      {"empty", [](std::string) { return std::string(); }},
  };
  Furnish(0);
  const Screenshot::Image baked = Frame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = KeptLight(dir.path()).at(0);
    std::string bytes;
    {
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.damage(bytes);
    {
      Furnish(0);
      LogCapture log;
      EXPECT_EQ(Frame().rgba, baked.rgba);
      EXPECT_FALSE(renderer().lastBakeLoaded());
      EXPECT_EQ(log.Count("is damaged"), 1);
    }
    Furnish(0);
    EXPECT_EQ(Frame().rgba, baked.rgba);
    EXPECT_TRUE(renderer().lastBakeLoaded());
  }
}

}  // namespace
}  // namespace jm::test
