// A scene built in steps behind a running frame loop: one step a frame, the
// old scene gone first, nothing of the new one alive until it is let through,
// and the routines of the scene left behind never run again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "support/LogCapture.h"

using namespace jm::platform;

namespace {

// One list for the markers of both scenes, so that the order of events between the old scene and
// the new one can be compared. The fixture clears it for each test.
std::vector<std::string> g_events;

class Marker : public Component {
 public:
  explicit Marker(std::string tag) : tag_(std::move(tag)) {}
  void OnCreate() override {
    g_events.push_back(tag_ + ".create");
    StartRoutine(Beat());
  }
  void OnDestroyed() override { g_events.push_back(tag_ + ".destroyed"); }

 private:
  Routine Beat() {
    while (true) {
      co_await NextFrame{};
      ++beats;
    }
  }
  std::string tag_;

 public:
  // Static, so it can still be read once the markers are destroyed. The fixture does not reset it,
  // so a test compares it with an earlier reading, not with a fixed number.
  static inline int beats = 0;
};

// The markers are added during the build, but their OnCreate waits for activation, which is why
// the "step" events come before the "create" ones.
SceneBuild ThreeSteps(Scene& scene, Engine&) {
  for (int i = 0; i < 3; ++i) {
    scene.CreateObject("Part" + std::to_string(i)).AddComponent<Marker>("new" + std::to_string(i));
    g_events.push_back("step" + std::to_string(i));
    // There is no pause after the last part, so the build has three steps, the count passed to the
    // registry below.
    if (i < 2) co_await SceneBuild::Step{};
  }
}

class SceneLoadTest : public ::testing::Test {
 protected:
  SceneLoadTest() {
    g_events.clear();
    registry.Add("Old", [](Scene& s, Engine&) { s.CreateObject("Old").AddComponent<Marker>("old"); });
    registry.Add("New", ThreeSteps, 3);
    engine.SetSceneRegistry(&registry);
    EXPECT_TRUE(engine.LoadScene("Old"));
    engine.RunFrame();
  }
  // Declared first, so it is already listening when the constructor loads the old scene.
  jm::test::LogCapture log;
  // Declared before the engine, which is given its address: members are destroyed in reverse
  // order, so the registry outlives the engine.
  SceneRegistry registry;
  Engine engine;
};

TEST_F(SceneLoadTest, StepsRunOneAFrameBehindTheHeldActivationAndTheOldSceneGoesFirst) {
  SceneLoad* load = engine.LoadSceneAsync("New");
  ASSERT_NE(load, nullptr);
  // Set before a frame runs, so that the build cannot go on to activation once its steps are done.
  load->allowSceneActivation = false;
  std::vector<float> progress;
  // Eight frames are more than the three steps need, so the last ones show the held state.
  for (int i = 0; i < 8; ++i) {
    engine.RunFrame();
    progress.push_back(load->progress());
  }
  EXPECT_EQ(g_events, (std::vector<std::string>{"old.create", "old.destroyed", "step0", "step1", "step2"}))
      << "the old scene is gone before the build, and nothing new is created while held";
  EXPECT_EQ(progress.front(), 0.0f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // Progress stops at 0.9 while held; activation brings the rest.
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(engine.scene().name(), "New");

  const int beatsBefore = Marker::beats;
  load->allowSceneActivation = true;
  engine.RunFrame();
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(g_events.back(), "new2.create");
  // The new markers' routines start in this frame and count their first beat in the next one, so a
  // rise here could only come from the old scene.
  EXPECT_EQ(Marker::beats, beatsBefore) << "the old scene's routine never resumed after it was unloaded";
  engine.RunFrame();
  EXPECT_TRUE(log.Contains("Scene 'New' loading"));
  EXPECT_TRUE(log.Contains("Scene 'New' ready"));
}

TEST_F(SceneLoadTest, AnUnknownNameAndASecondChangeWhileOneRunsChangeNothing) {
  EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
  // The names are listed alphabetically: "Old" was registered first.
  EXPECT_TRUE(log.Contains("Unknown scene 'Nowhere'. Known scenes: New, Old"));
  engine.RunFrame();
  EXPECT_EQ(engine.scene().name(), "Old");

  ASSERT_NE(engine.LoadSceneAsync("New"), nullptr);
  EXPECT_EQ(engine.LoadSceneAsync("Old"), nullptr);
  EXPECT_FALSE(engine.LoadScene("Old"));
  EXPECT_TRUE(log.Contains("Scene 'New' is still loading; the change to 'Old' is ignored"));
  for (int i = 0; i < 6; ++i) engine.RunFrame();
  EXPECT_EQ(engine.scene().name(), "New");
  // The one match comes from the fixture's own load; the refused changes add none.
  EXPECT_EQ(log.Count("Scene 'Old' loading"), 1);
}

}  // namespace
