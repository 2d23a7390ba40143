// The built game run over a data folder whose store is each kind of bad file:
// the player's earlier bytes survive, the log says which file and why, the
// game goes on, and the exit code is the documented one.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/store/TextFile.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

using jm::test::GameResult;
using jm::test::RunGame;
using jm::test::TempDir;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

constexpr int kExitNotSaved = 3;  // README: the final save could not be written
// The text is JSON kept as a string under SaveGame, so its quotes are escaped once it is in the
// store file. The cases therefore look for fragments without quotes: 7777 proves these bytes
// survived, and "day 6" in the log proves they were loaded.
constexpr const char* kGood = R"({"countDay":6,"playerMoney":7777,"amountWater":3,"listIdItemOwned":["Senter"]})";

// The 30 frames here and the "Quitting after 30 frames" line checked below must change together.
GameResult Play(const TempDir& dir) {
  return RunGame({"--headless", "--scene", "Gameplay", "--data-dir", dir.path().string(), "--frames", "30"});
}

// The unnamed stream closes at the end of the statement, so the bytes are written out before the
// game is started. Binary mode keeps them exactly as given.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

void WriteStore(const TempDir& dir, const Json& store) { Write(dir / "prefs.json", store.dump()); }

// Deep(2) gives "[[]]". The brackets balance, so the text is well-formed JSON and its depth is the
// one thing to refuse it for.
std::string Deep(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// True when some file under the folder still holds `bytes`.
bool Kept(const TempDir& dir, const std::string& bytes) {
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(dir.path(), ec)) {
    // Folders are passed over here but still walked into, which is how the file inside a folder
    // named prefs.json is found.
    if (!e.is_regular_file()) continue;
    const auto text = jm::platform::TextFile::Read(e.path());
    if (text && text->find(bytes) != std::string::npos) return true;
  }
  return false;
}

// One fault and what must follow from it. setUp runs in a fresh folder before the game starts; the
// lines are matched as parts of the output, in no particular order.
struct StoreCase {
  const char* name;
  std::function<void(const TempDir&)> setUp;
  std::string earlierBytes;  // empty: nothing was there
  int exitCode;
  std::vector<std::string> lines;  // each must be in the log
};

}  // namespace

TEST(StoreFaultsE2E, EveryKindOfBadStoreKeepsThePlayersBytesAndTheGameGoesOn) {
  // Root changes three things in the unreadable case: how the file is made, which bytes are looked
  // for, and the symlink check after the run.
  const bool root = ::geteuid() == 0;
  const StoreCase cases[] = {
      {"absent", [](const TempDir&) {}, "", 0, {"No save data found.", "Game saved: day 1"}},
      {"unreadable",
       [&](const TempDir& dir) {
         // Root reads through any permission: an I/O error of a real file stands in.
         if (root) {
           // The link resolves to the memory of the process that opens it. Reading from the start
           // means address 0, which is not mapped, so the file opens but the read fails.
           fs::create_symlink("/proc/self/mem", dir / "prefs.json");
         } else {
           // The store is written before the permissions go, since afterwards this process could
           // not open it either.
           WriteStore(dir, Json{{"SaveGame", kGood}});
           fs::permissions(dir / "prefs.json", fs::perms::none);
         }
       },
       root ? "" : "7777",
       kExitNotSaved,
       {"prefs.json' cannot be read (", "will not be written over", "Progress was not saved: ", "No save data found."}},
      {"not a regular file",
       [](const TempDir& dir) {
         fs::create_directory(dir / "prefs.json");
         // A file inside the folder shows that the game neither removed nor emptied what stood in
         // the store's place.
         Write(dir / "prefs.json" / "mine", kGood);
       },
       "7777",
       kExitNotSaved,
       {"prefs.json' cannot be read (it is a directory, not a file)", "Progress was not saved: "}},
      {"too large",
       [](const TempDir& dir) {
         // 5 << 20 is 5242880 letters, above the limit of 4194304. The mark comes after them, so a
         // copy cut short at the limit would not contain it. With the file moved aside the final
         // save has a free path, hence exit code 0.
         WriteStore(dir, Json{{"SaveGame", kGood}, {"pad", std::string(5 << 20, 'p') + "LARGE-MARK"}});
       },
       "LARGE-MARK",
       0,
       {"above the limit of 4194304 bytes); kept aside as '", "prefs.json.bad'", "No save data found."}},
      {"too deep in the file",
       [](const TempDir& dir) { Write(dir / "prefs.json", "{\"mark\": \"DEEP-MARK\", \"x\": " + Deep(100000) + "}"); },
       "DEEP-MARK",
       0,
       {"prefs.json' is corrupt (nested deeper than 64 levels); kept aside as '", "No save data found."}},
      {"too deep in the saved game",
       [](const TempDir& dir) {
         // The brackets sit inside a string, so the store file itself is shallow and parses. The
         // depth shows only when the saved game is parsed, so the entry is kept aside and not the
         // whole file.
         WriteStore(dir, Json{{"SaveGame", "{\"mark\": \"DEEPSAVE-MARK\", \"x\": " + Deep(100000) + "}"}});
       },
       "DEEPSAVE-MARK",
       0,
       {"Saved game is unusable (nested deeper than 64 levels); kept aside as preference entry 'SaveGame.bad'"}},
      {"wrong types",
       [](const TempDir& dir) {
         Write(dir / "prefs.json", R"({"SaveGame": {"countDay": 6, "mark": "TYPE-MARK"}, "IsNewPlayer": "yes"})");
       },
       "TYPE-MARK",
       0,
       {"entry 'SaveGame' is an object, not a text or a number", "Saved game is unusable (the entry is not text)"}},
      {"out-of-range values repaired",
       [](const TempDir& dir) {
         // These values fit their types but not the game's ranges, so the save still loads as day
         // 6 with money 0 in place of -50. ShowSubtitles lies beside the save in the store, and
         // its fault must not cost the player the save.
         WriteStore(dir, Json{{"SaveGame", R"({"countDay":6,"playerMoney":-50,"amountWater":999,)"
                                           R"("listIdItemOwned":["","RANGE-MARK"]})"},
                              {"ShowSubtitles", 4294967296}});
       },
       "RANGE-MARK",
       0,
       {"'ShowSubtitles' is 4294967296, outside the whole numbers -2147483648..2147483647",
        "Saved game: 'playerMoney' is -50, below 0; the game goes on with 0", "'amountWater' is 999, outside 0..",
        "item 0 in 'listIdItemOwned' is an empty name", "'RANGE-MARK', no item of this game",
        "Saved game loaded: day 6"}},
      {"out-of-range values refused",
       [](const TempDir& dir) {
         // 4294967296 is 2 to the power 32, which cut to 32 bits would read as 0. Such a number
         // makes the whole save unusable, while the -50 of the case above is merely raised to 0.
         WriteStore(dir, Json{{"SaveGame", R"({"countDay":6,"playerMoney":4294967296,"amountWater":1,)"
                                           R"("listIdItemOwned":["BIG-MARK"]})"}});
       },
       "BIG-MARK",
       0,
       {"Saved game is unusable ('playerMoney' does not fit in 32 bits)", "No save data found."}},
      {"a key found twice",
       [](const TempDir& dir) {
         // The text is joined by hand because a Json object holds one value for a key. dump()
         // quotes and escapes kGood so that it can stand as the second value. The last value wins,
         // so the first one's mark is not expected to survive.
         Write(dir / "prefs.json", std::string(R"({"SaveGame": "TWICE-MARK", "SaveGame": )") + Json(kGood).dump() + "}");
       },
       "",
       0,
       {"key 'SaveGame' appears more than once; the last one is used", "Saved game loaded: day 6"}},
      {"settings nested too deep",
       [](const TempDir& dir) {
         Write(dir / "settings.json", "{\"mark\": \"SETTINGS-MARK\", \"x\": " + Deep(1000) + "}");
       },
       "SETTINGS-MARK",
       0,
       {"settings.json' is nested deeper than 64 levels; kept aside as 'settings.json.bad'", "No save data found."}},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, so a copy kept aside by one case cannot satisfy the next.
    TempDir dir("store-fault");
    c.setUp(dir);
    const GameResult r = Play(dir);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    for (const std::string& line : c.lines) EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    EXPECT_NE(r.output.find("Quitting after 30 frames"), std::string::npos) << "the game went on";
    if (!c.earlierBytes.empty()) {
      EXPECT_TRUE(Kept(dir, c.earlierBytes)) << "the player's earlier bytes are gone";
    }
    if (std::string(c.name) == "unreadable" && root) {
      // is_symlink looks at the link and does not follow it, so a save that put a new file in its
      // place would fail here.
      EXPECT_TRUE(fs::is_symlink(dir / "prefs.json")) << "the file was not replaced";
    }
  }
}

// The runs share one folder and build on each other: each starts from the store the last one left,
// with a new bad save put in.
TEST(StoreFaultsE2E, EveryRejectedSavedGameIsKeptUpToTheLimitThenTheOldestGoesWithALine) {
  TempDir dir("store-twice");
  WriteStore(dir, Json{{"SaveGame", "FIRST-BAD"}});
  for (int run = 1; run <= 6; ++run) {
    if (run > 1) {
      // The copies kept aside are entries of this same store. Starting from an empty store would
      // lose them, so the file is read back and only SaveGame is replaced.
      auto store = Json::parse(jm::platform::TextFile::Read(dir / "prefs.json").value_or("{}"));
      store["SaveGame"] = run == 2 ? "SECOND-BAD" : "BAD-" + std::to_string(run);
      WriteStore(dir, store);
    }
    const GameResult r = Play(dir);
    // A failed run stops the test, because the later runs need the store it leaves.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Runs 1 to 5 fill the five places and must not log a drop. The sixth bad save needs a place,
    // so FIRST-BAD goes and the line appears in that run alone.
    EXPECT_EQ(r.output.find("Dropped the oldest copy kept aside") != std::string::npos, run == 6) << r.output;
    if (run == 2) {
      EXPECT_TRUE(Kept(dir, "FIRST-BAD")) << "the second bad save must not overwrite the first one kept aside";
      EXPECT_TRUE(Kept(dir, "SECOND-BAD"));
      EXPECT_NE(r.output.find("kept aside as preference entry 'SaveGame.bad2'"), std::string::npos) << r.output;
    }
  }
  EXPECT_FALSE(Kept(dir, "FIRST-BAD")) << "past the limit of 5 the oldest goes";
  EXPECT_TRUE(Kept(dir, "SECOND-BAD"));
  EXPECT_TRUE(Kept(dir, "BAD-6"));
}

TEST(StoreFaultsE2E, AReadOnlyOrFullDataFolderKeepsTheOldSaveSaysSoAndExitsWithTheNotSavedCode) {
  const std::pair<const char*, const char*> folders[] = {{"read-only", "Read-only file system"},
                                                         {"full", "No space left on device"}};
  for (const auto& [kind, words] : folders) {
    SCOPED_TRACE(kind);
    TempDir dir("store-disk");
    // A small file system of its own lets the folder be full or read-only without touching the
    // rest of the disk.
    if (::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=256k") != 0)
      GTEST_SKIP() << "no tmpfs mount here (needs root); the injected write failures in SaveManagerTest cover this";
    // Declared after dir, so it is destroyed first and the mount is gone before TempDir's own
    // destructor runs. This also holds when an ASSERT leaves the test early.
    struct Unmount {
      const fs::path& at;
      ~Unmount() { ::umount(at.c_str()); }
    } unmount{dir.path()};
    // The good save must be in place before the folder is locked or filled, as it could not be
    // written later.
    WriteStore(dir, Json{{"SaveGame", kGood}});
    const std::string before = jm::platform::TextFile::Read(dir / "prefs.json").value_or("");
    if (std::string(kind) == "read-only") {
      // MS_REMOUNT changes the flags of the existing mount and keeps its files. A second plain
      // mount would cover the store with an empty folder.
      ASSERT_EQ(::mount("tmpfs", dir.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k"), 0);
    } else {
      std::ofstream fill(dir / "fill", std::ios::binary);
      const std::string block(4096, 'f');
      // 128 blocks of 4096 bytes are 512 KiB, twice the size of the mount, so space runs out
      // before the count does. Flushing after each block brings the failure out at once, and the
      // next write then ends the loop.
      for (int i = 0; i < 128 && fill.write(block.data(), block.size()); ++i) fill.flush();
    }
    const GameResult r = Play(dir);
    const std::string after = jm::platform::TextFile::Read(dir / "prefs.json").value_or("");
    EXPECT_EQ(r.exitCode, kExitNotSaved) << r.output;
    // Reading needs neither space nor write access, so the old save must still load; only the
    // final save fails.
    EXPECT_NE(r.output.find("Saved game loaded: day 6"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("error: Progress was not saved: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(words), std::string::npos) << r.output;
    EXPECT_EQ(after, before) << "the old save is intact";
  }
}
