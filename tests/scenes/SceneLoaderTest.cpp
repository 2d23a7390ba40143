// Scene changes through the loader, headless and frame by frame: the main menu
// to the night behind the loading screen, back to the menu from the pause
// panel, and the names and calls that must change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "npc/NpcManager.h"
#include "platform/core/Clock.h"
#include "platform/ui/Slider.h"
#include "scenes/ASyncSceneLoader.h"
#include "settings/SettingsFixture.h"
#include "shift/GameManager.h"
#include "shift/SaveManager.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"
#include "ui/CanvasManager.h"

namespace jm::test {
namespace {

using namespace jm::platform;

// The helpers dereference live objects: loader() and ScreenShown() need a Start first, and
// canvas() needs the night loaded, since the menu has no GameManager.
class SceneLoaderTest : public SettingsFixture {
 protected:
  ASyncSceneLoader& loader() { return *ASyncSceneLoader::instance; }
  bool ScreenShown() { return loader().loadingScreenCanvas->activeInHierarchy(); }
  CanvasManager& canvas() { return *gm().canvasManager; }
};

TEST_F(SceneLoaderTest, StartLeavesTheMenuBehindTheLoadingScreenAndTheNightBeginsAfterIt) {
  Start("MainMenu");
  EXPECT_TRUE(log.Contains("Scene 'MainMenu' ready"));
  int finished = 0;
  bool screenHiddenWhenFinished = false;
  // The signal is static and the handler captures locals by reference, so it is removed by its id
  // below, before those locals go out of scope.
  const auto id = ASyncSceneLoader::OnSceneFinishLoaded.Add([&] {
    ++finished;
    screenHiddenWhenFinished = !ScreenShown();
  });
  ASSERT_TRUE(Click("ButtonMulai"));
  Frames(1);
  ASSERT_TRUE(ScreenShown());
  // Unscaled time, so the measure does not depend on the game's time scale during the change.
  const double shownAt = Time::unscaledTime();
  std::vector<float> progress, bar;
  bool menuManagerGoneFirst = true, sawNoManagers = false, worldHiddenThroughout = true;
  // Samples the state, then runs one frame, so no frame of the loading screen goes unseen. The
  // ten-second limit ends the loop if the screen never goes away.
  while (ScreenShown() && Time::unscaledTime() - shownAt < 10) {
    // There is no load object during the minimum wait, and a finished one is skipped, so the list
    // holds the progress of a load under way.
    if (const SceneLoad* l = engine->sceneLoad(); l && !l->isDone()) progress.push_back(l->progress());
    bar.push_back(loader().loadingSlider->value());
    worldHiddenThroughout = worldHiddenThroughout && renderer->worldHidden();
    if (engine->scene().name() == "Gameplay") {
      // The menu's managers are gone before the night's claim their places.
      if (!GameManager::Instance && !NpcManager::Instance) sawNoManagers = true;
      // The menu has an NpcManager but no GameManager. Seeing that pair once the scene is named
      // "Gameplay" would mean the menu's manager outlived its scene.
      if (NpcManager::Instance && !GameManager::Instance) menuManagerGoneFirst = false;
    }
    engine->RunFrame();
  }
  ASyncSceneLoader::OnSceneFinishLoaded.Remove(id);
  const double shown = Time::unscaledTime() - shownAt;
  EXPECT_GE(shown, loader().delayLoading + 1.0) << "the minimum time, the build and the final second";
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(screenHiddenWhenFinished);
  EXPECT_TRUE(worldHiddenThroughout) << "nothing is drawn under the screen";
  EXPECT_FALSE(renderer->worldHidden());
  EXPECT_TRUE(sawNoManagers);
  EXPECT_TRUE(menuManagerGoneFirst);
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << "the bar only moves forward";
  EXPECT_GT(progress.size(), 4u) << "several steps of real work, one per frame";
  // The last value seen before the load counts as done; the remaining tenth never appears in the
  // samples.
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_LT(*std::max_element(bar.begin(), bar.end()), 1.0f) << "never shown full before the screen goes";
  EXPECT_GT(*std::max_element(bar.begin(), bar.end()), 0.5f);

  Frames(2);
  EXPECT_EQ(engine->scene().name(), "Gameplay");
  ASSERT_NE(GameManager::Instance, nullptr);
  EXPECT_EQ(gm().day, 1);
  EXPECT_DOUBLE_EQ(Time::timeScale(), 1.0);
  const int loading = log.IndexOf("Scene 'Gameplay' loading");
  ASSERT_GE(loading, 0);
  // The search starts at the "loading" line, so a "ready" logged earlier cannot satisfy it.
  EXPECT_GT(log.IndexOf("Scene 'Gameplay' ready", loading), loading);
}

TEST_F(SceneLoaderTest, AnUnknownSceneLogsAnErrorAndASecondChangeWhileLoadingIsIgnored) {
  Start("MainMenu");
  loader().LoadSceneBtn("Nowhere");
  EXPECT_TRUE(log.Contains("Scene loader: unknown scene 'Nowhere'; staying in 'MainMenu'"));
  EXPECT_FALSE(ScreenShown());
  // Time enough for a load started by mistake to show itself before the scene is checked.
  Seconds(3);
  EXPECT_EQ(engine->scene().name(), "MainMenu");
  EXPECT_NE(NpcManager::Instance, nullptr);

  loader().LoadSceneBtn("Gameplay");
  // Puts the first change under way, so the next call meets a busy loader.
  Frames(3);
  loader().LoadSceneBtn("MainMenu");
  EXPECT_TRUE(log.Contains("Scene loader: already loading; 'MainMenu' is ignored"));
  ASSERT_TRUE(RunUntil([&] { return !loader().loading(); }, 10));
  EXPECT_EQ(engine->scene().name(), "Gameplay");
  // The single match is the load made by Start; the ignored call must not have begun another, nor
  // queued one for later.
  EXPECT_EQ(log.Count("Scene 'MainMenu' loading"), 1);
}

TEST_F(SceneLoaderTest, WithNoMinimumTimeTheLoadStartsInTheFrameOfTheCall) {
  Start("MainMenu");
  loader().delayLoading = 0;
  loader().LoadSceneBtn("Gameplay");
  // No frame has run since the call, so the load object must have been made inside it.
  ASSERT_NE(engine->sceneLoad(), nullptr);
  EXPECT_EQ(engine->sceneLoad()->sceneName(), "Gameplay");
  ASSERT_TRUE(RunUntil([&] { return !loader().loading(); }, 10));
}

TEST_F(SceneLoaderTest, ThePausedNightGoesToTheMenuSavedAndStartingAgainContinuesTheDay) {
  Start("Gameplay");
  // Differs from a new game's day 1, so the day read at the end shows whether the save was used.
  gm().day = 4;
  canvas().SetPanelPause(true);
  Seconds(0.5);
  ASSERT_DOUBLE_EQ(Time::timeScale(), 0.0) << "the pause panel holds game time";
  ASSERT_TRUE(Click("ButtonMenuUtama"));
  EXPECT_TRUE(log.Contains("Game saved: day 4"));
  EXPECT_DOUBLE_EQ(Time::timeScale(), 1.0) << "a scene left while paused does not start frozen";
  // Both conditions are needed: the scene already carries its new name while the loading screen is
  // still up.
  ASSERT_TRUE(RunUntil([&] { return engine->scene().name() == "MainMenu" && !loader().loading(); }, 10));
  EXPECT_EQ(GameManager::Instance, nullptr);
  Frames(2);
  ASSERT_TRUE(Click("ButtonMulai"));
  ASSERT_TRUE(RunUntil([&] { return engine->scene().name() == "Gameplay" && !loader().loading(); }, 10));
  Frames(2);
  ASSERT_NE(GameManager::Instance, nullptr);
  // The first night's GameManager is gone by now, so a 4 here can only have come through the save.
  EXPECT_EQ(gm().day, 4);
}

}  // namespace
}  // namespace jm::test

namespace jm::test {
namespace {

// The game as a player starts it: the banner waits until the night is there.
TEST(SceneLoaderRun, TheMenuStartsTheNightAndTheBannerWaitsForTheNightsFirstFrame) {
  // A directory of its own, so no save or setting from another run can change which day begins.
  TempDir dir("loader-run");
  const auto input = dir / "start.txt";
  // Presses the start button at frame 30. The temporary stream closes at the end of this
  // statement, so the file is complete before the game reads it.
  std::ofstream(input) << "30 click ButtonMulai\n";
  const GameResult r = RunGame({"--headless", "--frames", "220", "--seed", "2", "--data-dir", (dir / "data").string(),
                                "--input", input.string()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // A missing line gives npos, the largest value, which would pass as "later" in the order check
  // below. That is why each line is first asserted to be present.
  const auto at = [&](const char* line) { return r.output.find(line); };
  ASSERT_NE(at("[1] info: Scene 'MainMenu' ready"), std::string::npos) << r.output;
  // Frame 90 is the click at frame 30 plus 60 frames, the loader's minimum second at 60 frames a
  // second.
  ASSERT_NE(at("[90] info: Scene 'Gameplay' loading"), std::string::npos) << "after the minimum second\n" << r.output;
  ASSERT_NE(at("Scene 'Gameplay' ready"), std::string::npos) << r.output;
  ASSERT_NE(at("Showing banner view."), std::string::npos) << r.output;
  EXPECT_GT(at("Showing banner view."), at("Scene 'Gameplay' ready"));
  EXPECT_NE(at("Night of day 1 begins"), std::string::npos);
}

}  // namespace
}  // namespace jm::test
