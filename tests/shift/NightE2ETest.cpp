// The built game, run headless from a data folder, as a player would run it.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/store/TextFile.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

using jm::test::GameResult;
using jm::test::RunGame;
using jm::test::TempDir;
using Json = nlohmann::ordered_json;

namespace {

// Kept as text so that the game's argument and the test's own arithmetic start from the same
// digits.
constexpr const char* kDt = "0.0166667";

// Plays the Gameplay scene for a number of frames and returns the exit code and the log. What the
// run saved stays in dir, so a second call with the same folder carries on from it.
GameResult Play(const TempDir& dir, int frames, bool fixedDt = false) {
  std::vector<std::string> args = {"--headless", "--scene", "Gameplay", "--data-dir", dir.path().string(),
                                   "--frames", std::to_string(frames)};
  if (fixedDt) args.insert(args.end(), {"--fixed-dt", kDt});
  return RunGame(args);
}

// Gives a null value if the file is missing. Text that does not parse gives a discarded value
// instead of an exception, so callers should check is_object before looking up keys.
Json Store(const TempDir& dir) {
  const auto text = jm::platform::TextFile::Read(dir / "prefs.json");
  return text ? Json::parse(*text, nullptr, false) : Json();
}

// The save is JSON text held as a string inside the JSON store, so it is parsed a second time. A
// missing or non-text entry gives a null value.
Json Saved(const TempDir& dir) {
  const Json store = Store(dir);
  if (!store.is_object() || !store.contains("SaveGame") || !store["SaveGame"].is_string()) return Json();
  return Json::parse(store["SaveGame"].get<std::string>(), nullptr, false);
}

void WriteSave(const TempDir& dir, const std::string& saveGame) {
  Json store = Json::object();
  store["SaveGame"] = saveGame;
  ASSERT_TRUE(jm::platform::TextFile::WriteAtomic(dir / "prefs.json", store.dump()));
}

// Reads the start money from the game's own data, so tuning that number does not break these
// tests.
int MoneyStart() {
  const auto text = jm::platform::TextFile::Read(std::string(JM_SOURCE_DIR) + "/data/shift.json");
  return Json::parse(*text)["gameManager"]["moneyStart"].get<int>();
}

// The frame number of the first log line containing needle, or -1.
long FrameOf(const std::string& output, const std::string& needle, std::size_t* at = nullptr) {
  // Finds the needle, steps back to the nearest '[' and reads the number after it. For "[421]
  // Notice: x" stol stops at the ']' and gives 421. When the needle is absent, the position behind
  // at stays as it was.
  const std::size_t pos = output.find(needle);
  if (pos == std::string::npos) return -1;
  const std::size_t start = output.rfind('[', pos);
  if (at) *at = pos;
  return std::stol(output.substr(start + 1));
}

}  // namespace

TEST(NightE2E, AFreshFolderStartsANewGameAndSavesItOnQuit) {
  TempDir dir("e2e");
  const GameResult r = Play(dir, 5);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("No save data found."), std::string::npos);
  const Json store = Store(dir);
  ASSERT_TRUE(store.is_object()) << r.output;
  // Compared as text, so key order counts as well as the values. ordered_json keeps the keys in
  // the order written here.
  const std::string expected = Json{{"countDay", 1}, {"playerMoney", MoneyStart()}, {"amountWater", 20},
                                    {"listIdItemOwned", {"Senter"}}}
                                   .dump();
  EXPECT_EQ(store["SaveGame"], expected);
  EXPECT_EQ(store["IsNewPlayer"], 1);
}

TEST(NightE2E, AWholeNightWarnsThreeTimesFaintsAndSavesTheNextDayLessTheFee) {
  TempDir dir("e2e");
  // The short first run leaves a save at day 1, and the long run below loads it and plays that
  // night.
  ASSERT_EQ(Play(dir, 5).exitCode, 0);
  // 17200 frames are about 286.7 s, a few seconds past the faint expected at 280.5 s.
  const GameResult r = Play(dir, 17200, true);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const double dt = std::stod(kDt);
  const char* lines[] = {"Notice: Segeralah tidur", "Notice: Kamu Harus TIDUR", "Notice: Kamu Akan Segera Pingsan",
                         "Notice: Kamu Pingsan!!!"};
  // Game seconds after the night's start (frame 1): 03:00, 04:00 and 05:00 are
  // 420, 480 and 540 half-second steps in, plus one step for single-precision
  // sums; the faint follows ten seconds (twenty game minutes) after 05:00.
  const double want[] = {210.5, 240.5, 270.5, 280.5};
  std::size_t last = 0;
  for (int i = 0; i < 4; ++i) {
    std::size_t at = 0;
    const long frame = FrameOf(r.output, lines[i], &at);
    ASSERT_GE(frame, 0) << lines[i] << "\n" << r.output;
    EXPECT_GT(at, last) << "out of order: " << lines[i];
    last = at;
    // The night starts at frame 1, hence the minus one. The tolerance is a little over one
    // half-second clock step.
    EXPECT_NEAR((frame - 1) * dt, want[i], 0.51) << lines[i];
  }
  const char* clocks[] = {"Clock: 03:00", "Clock: 04:00", "Clock: 05:00"};
  // A warning has to come in the very frame in which the clock reaches its hour.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(FrameOf(r.output, clocks[i]), FrameOf(r.output, lines[i]));
  const Json saved = Saved(dir);
  EXPECT_EQ(saved["countDay"], 2);
  // The faint costs 10000, and the money stops at 0 if there was less.
  EXPECT_EQ(saved["playerMoney"], std::max(0, MoneyStart() - 10000));
}

TEST(NightE2E, QuittingBeforeMidnightReplaysTheDayAndAfterItSavesTheNext) {
  // Day 2: no night event comes to book money before the quit.
  const std::pair<int, int> cases[] = {{1 + 150 * 30 + 30, 2}, {1 + 250 * 30 + 30, 3}};  // ~22:30 and ~00:10
  for (const auto& [frames, wantDay] : cases) {
    TempDir dir("e2e");
    WriteSave(dir, R"({"countDay":2,"playerMoney":12345,"amountWater":4,"listIdItemOwned":["Senter"]})");
    const GameResult r = Play(dir, frames);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Json saved = Saved(dir);
    EXPECT_EQ(saved["countDay"], wantDay) << frames << " frames";
    EXPECT_EQ(saved["playerMoney"], 12345);
    EXPECT_EQ(saved["amountWater"], 4);
  }
}

TEST(NightE2E, ASavedListWithTheFlashlightTwiceCreatesTwoAQuarterSecondApart) {
  TempDir dir("e2e");
  WriteSave(dir, R"({"countDay":2,"playerMoney":0,"amountWater":20,"listIdItemOwned":["Senter","Senter"]})");
  const GameResult r = Play(dir, 40);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::size_t at = 0;
  const long first = FrameOf(r.output, "Item 'Senter' created", &at);
  // Searching from just past the first match keeps that line from being found again; the second
  // line still has its own '[' in the remaining text.
  const long second = FrameOf(r.output.substr(at + 1), "Item 'Senter' created");
  EXPECT_EQ(first, 1);
  // 15 frames are the quarter second between two created items.
  EXPECT_EQ(second - first, 15);
  EXPECT_EQ(Saved(dir)["listIdItemOwned"], Json({"Senter", "Senter"}));
}

TEST(NightE2E, ABadStoreIsLoggedKeptAsideAndReplacedByAGoodOneOnQuit) {
  // The first five rows are a readable store with a bad SaveGame entry; the last two are bad as a
  // whole file. Either kind must lead to a new game and a normal exit.
  const std::string cases[] = {
      R"({"SaveGame":"{\"countDay\":3,\"playerMo"})",                                                  // truncated record
      R"({"SaveGame":"{\"countDay\":\"3\",\"playerMoney\":1,\"amountWater\":1,\"listIdItemOwned\":[]}"})",  // wrong type
      R"({"SaveGame":"[1,2,3]"})",                                                                     // an array
      R"({"SaveGame":"42"})",                                                                          // a number
      R"({"SaveGame":42})",                                                                            // not text
      R"({"SaveGame":"{\"countDay\":3,)",                                                              // truncated store
      R"([1,2])",                                                                                      // store not an object
  };
  for (const std::string& content : cases) {
    TempDir dir("e2e");
    ASSERT_TRUE(jm::platform::TextFile::WriteAtomic(dir / "prefs.json", content));
    const GameResult r = Play(dir, 5);
    ASSERT_EQ(r.exitCode, 0) << content << "\n" << r.output;
    EXPECT_NE(r.output.find("No save data found."), std::string::npos) << content;
    EXPECT_NE(r.output.find("warning"), std::string::npos) << content;
    const Json saved = Saved(dir);
    // Day 1 with the start money shows that nothing from the bad record, such as its day 3, leaked
    // into the new game.
    EXPECT_EQ(saved["countDay"], 1) << content;
    EXPECT_EQ(saved["playerMoney"], MoneyStart()) << content;
    // The bad text survives: as an entry of the store, or as the whole file set aside.
    const Json store = Store(dir);
    const bool keptEntry = store.contains("SaveGame.bad");
    const bool keptFile = std::filesystem::exists(dir / "prefs.json.bad");
    EXPECT_TRUE(keptEntry || keptFile) << content;
  }
}

TEST(NightE2E, TwoRunsWithTheSameSeedLogTheSameLines) {
  std::string outputs[2];
  for (std::string& out : outputs) {
    // A new folder for each run, so that the save written by the first cannot change what the
    // second loads.
    TempDir dir("e2e");
    const GameResult r = RunGame({"--headless", "--scene", "Gameplay", "--data-dir", dir.path().string(), "--frames",
                                  "17000", "--seed", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    out = r.output;
  }
  // 17000 frames are about 283 s, just past the faint. Finding its notice shows that the
  // comparison below covers a whole night and not two short, equal logs.
  EXPECT_NE(outputs[0].find("Notice: Kamu Pingsan"), std::string::npos);
  // The whole output is compared, so a log line that carried a wall-clock time would break this.
  EXPECT_EQ(outputs[0], outputs[1]);
}
