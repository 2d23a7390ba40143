/*
 * Checks how progress is written as JSON under the "SaveGame" preference, read back at the next
 * start, and protected when the text or the disk is bad. The first tests use DataGame alone, as a
 * round trip through ToJson and FromJson. The others put a save in place before Start, because the
 * game reads it while starting, and then look at the game state, the log and the stored text.
 * PrefsStore::ResetShared comes before a check that must see the file and not the copy in memory.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <limits>

#include "items/RefillAirSumur.h"
#include "platform/store/PrefsStore.h"
#include "platform/window/Application.h"
#include "platform/store/TextFile.h"
#include "shift/DataGame.h"
#include "shift/NightFixture.h"
#include "shift/SaveManager.h"

using namespace jm;
using namespace jm::platform;
using jm::test::NightFixture;

TEST(DataGameRecord, EveryRecordTheGameWritesReadsBackTheSame) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // The edges of what must survive: the lowest day accepted with no items, the largest 32-bit
  // values, and a negative amount with names that hold quotes, a non-ASCII sign or nothing at all.
  const DataGame records[] = {
      {1, 0, 0, {}},
      {kMax, kMax, kMax, {"Senter"}},
      {2, 5, -3, {"Botol \"Air\" Suci", "Senter", "Termometer \u00b0C", ""}},
  };
  for (const DataGame& d : records) {
    std::string problem;
    const auto back = DataGame::FromJson(d.ToJson(), problem);
    ASSERT_TRUE(back) << d.ToJson() << ": " << problem;
    EXPECT_EQ(back->countDay, d.countDay);
    EXPECT_EQ(back->playerMoney, d.playerMoney);
    EXPECT_EQ(back->amountWater, d.amountWater);
    EXPECT_EQ(back->listIdItemOwned, d.listIdItemOwned);
  }
}

TEST(DataGameRecord, WritesCompactJsonWithTheFourKeysInOrderAndReadsItBack) {
  DataGame d;
  d.countDay = 4;
  d.playerMoney = 0;
  d.amountWater = 7;
  // The same name twice shows that the owned items are a list and not a set: duplicates and their
  // order are kept.
  d.listIdItemOwned = {"Senter", "Senter"};
  const std::string text = d.ToJson();
  EXPECT_EQ(text, R"({"countDay":4,"playerMoney":0,"amountWater":7,"listIdItemOwned":["Senter","Senter"]})");
  std::string problem;
  const auto back = DataGame::FromJson(text, problem);
  ASSERT_TRUE(back) << problem;
  EXPECT_EQ(back->countDay, 4);
  EXPECT_EQ(back->playerMoney, 0);
  EXPECT_EQ(back->amountWater, 7);
  EXPECT_EQ(back->listIdItemOwned, d.listIdItemOwned);
}

TEST(DataGameRecord, RejectsTextThatIsNotARecordThisGameWrites) {
  // Each pair is a text and a fragment of the reason expected for it. The value 4294967296 is 2 to
  // the power 32, which would become 0 if it were simply cut to 32 bits, so it has to be refused
  // and not converted.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"countDay":3,"playerMo)", "not valid JSON"},
      {"", "not valid JSON"},
      {"[1,2,3]", "not a JSON object"},
      {"42", "not a JSON object"},
      {R"({"countDay":3,"playerMoney":5,"amountWater":1})", "'listIdItemOwned' is missing"},
      {R"({"countDay":"3","playerMoney":5,"amountWater":1,"listIdItemOwned":[]})", "'countDay' is not an integer"},
      {R"({"countDay":3,"playerMoney":5.5,"amountWater":1,"listIdItemOwned":[]})", "'playerMoney' is not an integer"},
      {R"({"countDay":3,"playerMoney":5,"amountWater":1,"listIdItemOwned":"Senter"})", "not an array"},
      {R"({"countDay":3,"playerMoney":5,"amountWater":1,"listIdItemOwned":["Senter",7]})", "where a name belongs"},
      {R"({"countDay":3,"playerMoney":4294967296,"amountWater":1,"listIdItemOwned":[]})", "does not fit in 32 bits"},
      {R"({"countDay":0,"playerMoney":5,"amountWater":1,"listIdItemOwned":[]})", "days count from 1"},
  };
  for (const auto& [text, want] : cases) {
    std::string problem;
    EXPECT_FALSE(DataGame::FromJson(text, problem)) << text;
    EXPECT_NE(problem.find(want), std::string::npos) << text << " -> " << problem;
  }
}

using SaveManagerTest = NightFixture;

TEST_F(SaveManagerTest, FirstRunStartsANewGameAndMarksThePlayer) {
  Start();
  EXPECT_TRUE(log.Contains("No save data found."));
  EXPECT_EQ(gm().day, 1);
  EXPECT_EQ(PrefsStore::Shared().GetInt("IsNewPlayer"), 1);
}

TEST_F(SaveManagerTest, TheSavedDayAdvancesOnceTheClockHasPassedMidnight) {
  // Day 3 begins at 20:00, so a save from 20.0 to 23.99 still belongs to day 3, and from 0.0 on it
  // counts as day 4. The timer is in hours: 1.1667 is ten past one.
  const std::pair<float, int> cases[] = {{20.0f, 3}, {22.5f, 3}, {23.99f, 3}, {0.0f, 4}, {1.1667f, 4}, {5.33f, 4}};
  Start();
  for (const auto& [timer, want] : cases) {
    gm().day = 3;
    clock().timer = timer;
    SaveManager::Instance->SaveData();
    std::string problem;
    const auto saved = DataGame::FromJson(PrefsStore::Shared().GetString("SaveGame"), problem);
    ASSERT_TRUE(saved) << problem;
    EXPECT_EQ(saved->countDay, want) << "quit at " << timer;
  }
}

TEST_F(SaveManagerTest, ABadSavedGameIsKeptAsideAndANewGameStarts) {
  // This is well-formed JSON with all four keys, so only the type check on countDay can refuse it.
  const std::string bad = R"({"countDay":"tiga","playerMoney":5,"amountWater":1,"listIdItemOwned":[]})";
  StoreSave(bad);
  Start();
  EXPECT_TRUE(log.Contains("Saved game is unusable ('countDay' is not an integer"));
  // After the refusal the start goes on as if there were no save, so both messages are logged.
  EXPECT_TRUE(log.Contains("No save data found."));
  EXPECT_EQ(gm().day, 1);
  EXPECT_EQ(gm().MoneyPlayer(), gm().moneyStart);
  PrefsStore::ResetShared();  // what is on disk, not in memory
  EXPECT_EQ(PrefsStore::Shared().GetString(SaveManager::kAsideKey), bad);
}

TEST_F(SaveManagerTest, AnEntryThatIsNotTextIsKeptAsideToo) {
  // Written straight to the file, because the entry has to be a JSON number. It is kept aside as
  // its JSON text, "42".
  ASSERT_TRUE(TextFile::WriteAtomic(dir / "prefs.json", R"({"SaveGame": 42})"));
  Start();
  EXPECT_TRUE(log.Contains("the entry is not text"));
  EXPECT_EQ(gm().day, 1);
  EXPECT_EQ(PrefsStore::Shared().GetString(SaveManager::kAsideKey), "42");
}

TEST_F(SaveManagerTest, QuittingBeforeTheGameIsReadLeavesTheSaveAlone) {
  const std::string good = R"({"countDay":6,"playerMoney":777,"amountWater":3,"listIdItemOwned":["Senter"]})";
  StoreSave(good);
  // The engine is built by hand here, so that the scene is loaded but no frame runs before the
  // shutdown.
  platform::EngineConfig cfg;
  engine = std::make_unique<platform::Engine>(cfg);
  engine->SetSceneRegistry(&registry);
  ASSERT_TRUE(engine->LoadScene("Gameplay"));
  engine->Shutdown();  // no frame has run: no game was read
  PrefsStore::ResetShared();
  EXPECT_EQ(PrefsStore::Shared().GetString("SaveGame"), good);
}

TEST_F(SaveManagerTest, SavedWaterIsHeldWithinTheWell) {
  StoreSave(R"({"countDay":2,"playerMoney":0,"amountWater":999,"listIdItemOwned":[]})");
  Start();
  EXPECT_EQ(gm().waterManager->currentAirSumur, gm().waterManager->maxAirSumur);
  // An empty list in the save is a valid state and stays empty; no starting item is added to it.
  EXPECT_TRUE(gm().listItemOwned.empty());
}

// A disk that refuses the write (full, read-only) while the game runs.
class SaveFailureTest : public NightFixture {
 protected:
  // The hook belongs to TextFile and not to the fixture, so it is cleared here even when an ASSERT
  // ends the test early. Otherwise later tests in the same process would still fail to write.
  ~SaveFailureTest() override { TextFile::InjectWriteFailure(nullptr); }
  void FailWrites(int error) {
    // Only writes to prefs.json fail; the error is the errno value whose text later appears in the
    // log.
    TextFile::InjectWriteFailure([](const std::filesystem::path& p) { return p.filename() == "prefs.json"; }, error);
  }
};

TEST_F(SaveFailureTest, AFailedAutosaveShowsANoticeAndAFailedFinalSaveEndsTheRunWithTheNotSavedCode) {
  const std::string good = R"({"countDay":6,"playerMoney":777,"amountWater":3,"listIdItemOwned":["Senter"]})";
  StoreSave(good);
  Start();
  ASSERT_EQ(gm().day, 6);
  EXPECT_TRUE(SaveManager::Instance->SaveGame()) << "a working disk saves";
  const std::pair<int, const char*> faults[] = {{ENOSPC, "No space left on device"}, {EROFS, "Read-only file system"}};
  for (const auto& [error, words] : faults) {
    FailWrites(error);
    // Cleared on each pass, so that a notice from the previous fault cannot satisfy the checks for
    // this one.
    log.lines.clear();
    EXPECT_FALSE(SaveManager::Instance->SaveGame());
    EXPECT_TRUE(log.Contains(std::string("Notice: ") + SaveManager::kNotSavedNotice)) << words;
    EXPECT_TRUE(log.Contains(words));
  }
  // The last fault, EROFS, is still injected here, which is why the failed save at quit must give
  // the read-only reason.
  log.lines.clear();
  engine->Shutdown();  // the application quits
  EXPECT_TRUE(log.Contains("error: Progress was not saved: ")) << "at error level, with the reason";
  EXPECT_TRUE(log.Contains("Read-only file system"));
  EXPECT_EQ(engine->exitCode(), platform::Application::kExitNotSaved);
  TextFile::InjectWriteFailure(nullptr);
  PrefsStore::ResetShared();
  // The one save that worked wrote back the values just loaded, with the clock still before
  // midnight, so the day stayed 6 and the text still equals `good`.
  EXPECT_EQ(PrefsStore::Shared().GetString("SaveGame"), good) << "the old save is intact";
}

TEST_F(SaveFailureTest, AStoreThatCouldNotBeReadIsNotOverwrittenAtQuit) {
  const std::string good = R"({"countDay":6,"playerMoney":777,"amountWater":3,"listIdItemOwned":["Senter"]})";
  StoreSave(good);
  const auto file = dir / "prefs.json";
  const std::string before = TextFile::Read(file).value_or("");
  // The lambda holds `file` by reference, so the hook must be removed before this test returns.
  TextFile::InjectReadFailure([&](const std::filesystem::path& p) { return p == file; }, EIO);
  Start();
  // Reading works again from here on, yet the save at quit must still be refused: what counts is
  // that the store could not be read at the start.
  TextFile::InjectReadFailure(nullptr);
  EXPECT_EQ(gm().day, 1) << "the game goes on with a new game in memory";
  EXPECT_TRUE(log.Contains("cannot be read (Input/output error); it is left as it is and will not be written over"));
  engine->Shutdown();
  EXPECT_TRUE(log.Contains("Progress was not saved: "));
  EXPECT_EQ(engine->exitCode(), platform::Application::kExitNotSaved);
  EXPECT_EQ(TextFile::Read(file).value_or(""), before) << "the player's bytes are untouched";
}
