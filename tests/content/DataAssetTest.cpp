/*
 * Checks how game data is read from JSON, first with small texts made up here and then with the
 * shipped files. A read reports success by its return value and leaves the caller's variable alone
 * on failure, so each variable starts with a default that is compared afterwards. The log is
 * captured in each test, since the wording and number of the lines are part of what is promised.
 */
#include <gtest/gtest.h>

#include "content/DataAsset.h"
#include "content/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PrefsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace jm;
using namespace jm::platform;

TEST(DataAsset, AProblemNamesFileKeyAndWhatIsWrongAndKeepsTheDefault) {
  test::LogCapture log;
  const DataAsset data = DataAsset::FromText("data/t.json", R"({"a": {"n": "ten", "big": 3000000000, "v": [1, 2]},
                                                               "hour": 5, "step": 0})");
  const DataAsset a = data.Section("a");
  std::int32_t n = 7, big = 8, missing = 9;
  Vec3 v(4);
  float step = 0.5f;
  EXPECT_FALSE(a.Read("n", n));
  // 3000000000 is a whole number but lies above 2147483647, so it is refused for its size and not
  // for its type.
  EXPECT_FALSE(a.Read("big", big));
  EXPECT_FALSE(a.Read("gone", missing));
  EXPECT_FALSE(a.Read("v", v));
  // The bound itself is excluded: 0 is not above 0.
  EXPECT_FALSE(data.ReadAbove("step", step, 0));
  EXPECT_EQ(n, 7);
  EXPECT_EQ(big, 8);
  EXPECT_EQ(missing, 9);
  EXPECT_EQ(v, Vec3(4));
  EXPECT_FLOAT_EQ(step, 0.5f);
  EXPECT_TRUE(log.Contains("Data file 'data/t.json': 'a.n' has the wrong type (expected a whole number, found string)"));
  EXPECT_TRUE(log.Contains("'a.big' does not fit in a 32-bit integer"));
  EXPECT_TRUE(log.Contains("'a.gone' is missing"));
  EXPECT_TRUE(log.Contains("'a.v' has the wrong type (expected [x, y, z]"));
  EXPECT_TRUE(log.Contains("'step' is 0, but must be above 0"));
  std::int32_t hour = 0;
  EXPECT_TRUE(data.Read("hour", hour));
  EXPECT_EQ(hour, 5);
}

TEST(DataAsset, AFileThatIsNotJsonOrMissingIsLoggedOnceAndReadsNothing) {
  test::LogCapture log;
  const DataAsset bad = DataAsset::FromText("data/x.json", "{ nope");
  std::int32_t v = 1;
  EXPECT_FALSE(bad.ok());
  EXPECT_FALSE(bad.Section("s").Read("k", v));
  EXPECT_EQ(v, 1);
  EXPECT_FALSE(DataAsset::Load("no-such-file.json").ok());
  // One line for each of the two files. The failed read through the bad file's section adds none.
  EXPECT_EQ(log.Count("Data file"), 2);
}

TEST(DataAsset, TheShippedDataBuildsTheGameplaySceneWithoutAProblem) {
  test::LogCapture log;
  test::TempDir dir("data");
  DataFolder::Set(dir.path());
  PrefsStore::ResetShared();
  {
    SceneRegistry registry;
    RegisterScenes(registry);
    // The engine keeps a pointer to the registry, so it is declared second and destroyed first.
    Engine engine;
    engine.SetSceneRegistry(&registry);
    ASSERT_TRUE(engine.LoadScene("Gameplay"));
    engine.RunFrame();
  }
  PrefsStore::ResetShared();
  EXPECT_EQ(log.Count("Data file"), 0);
  EXPECT_TRUE(log.Contains("No save data found."));
}
