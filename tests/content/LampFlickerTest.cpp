// The house's lamps live: a shimmer under their set intensity, a tube's rare
// stutter, and the same flicker on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/LampFlicker.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"

namespace jm::test {
namespace {

using namespace jm::platform;

// Ten seconds of one lamp's intensity, a frame at a time.
std::vector<float> TenSeconds(std::uint64_t seed, float stutterChance) {
  EngineConfig cfg;
  cfg.fixedFrameDt = 1.0 / 60.0;
  Engine engine(cfg);
  SceneObject& lamp = engine.scene().CreateObject("Lampu");
  lamp.AddComponent<Light>(LightType::Point).intensity = 2;
  auto& flicker = lamp.AddComponent<LampFlicker>();
  flicker.seed = seed;
  flicker.stutterChance = stutterChance;
  std::vector<float> seen;
  for (int i = 0; i < 600; ++i) {
    engine.RunFrame();
    seen.push_back(lamp.GetComponent<Light>()->intensity);
  }
  return seen;
}

TEST(LampFlicker, ShimmersJustUnderItsIntensityAndRepeatsForTheSameSeed) {
  const std::vector<float> a = TenSeconds(7, 0), b = TenSeconds(7, 0), other = TenSeconds(8, 0);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, other);
  const auto [low, high] = std::minmax_element(a.begin(), a.end());
  EXPECT_LE(*high, 2.0f);
  EXPECT_GE(*low, 2.0f * (1 - 0.04f));
  EXPECT_GT(*high - *low, 0.02f);  // it does move
}

TEST(LampFlicker, AFailingTubeStuttersNowAndThen) {
  const std::vector<float> steady = TenSeconds(3, 0), failing = TenSeconds(3, 0.3f);
  auto dips = [](const std::vector<float>& v) {
    return std::count_if(v.begin(), v.end(), [](float x) { return x < 2.0f * 0.5f; });
  };
  EXPECT_EQ(dips(steady), 0);
  EXPECT_GT(dips(failing), 5);
  EXPECT_LT(dips(failing), 120);  // now and then, not all the time
}

}  // namespace
}  // namespace jm::test
