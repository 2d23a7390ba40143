/*
 * Checks that the preferences store gives back what was saved, writes its present state in full
 * and starts empty from a corrupt file, and that the atomic write below it survives a kill. A
 * store reads its file on construction, changes stay in memory, and Save puts them on disk, so the
 * tests construct a second store or read the file to see the result.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/store/PrefsStore.h"
#include "platform/store/TextFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace jm::platform;
using jm::test::LogCapture;
using jm::test::TempDir;

TEST(PrefsStore, KeepsEntriesAcrossASaveAndReload) {
  TempDir dir("prefs");
  {
    PrefsStore store(dir / "prefs.json");
    store.SetString("SaveGame", R"({"countDay":2})");
    store.SetInt("IsNewPlayer", 1);
    store.SetFloat("Volume", 0.5f);
    ASSERT_TRUE(store.Save());
  }
  // The first store is gone by now, so these values can only have come from the file.
  PrefsStore again(dir / "prefs.json");
  EXPECT_EQ(again.GetString("SaveGame"), R"({"countDay":2})");
  EXPECT_EQ(again.GetInt("IsNewPlayer"), 1);
  EXPECT_FLOAT_EQ(again.GetFloat("Volume"), 0.5f);
  EXPECT_EQ(again.GetInt("Missing", 9), 9);
  EXPECT_EQ(again.GetInt("SaveGame", 3), 3) << "a string entry is no int";
}

// Every save writes the whole store as it is now, however the one before it
// was: shorter, longer, with other keys or kinds, in a folder made for it.
TEST(PrefsStore, EachSaveWritesTheStoreAsItIsNowAndNothingOfTheSaveBefore) {
  TempDir dir("prefs-again");
  // The folder "sub" does not exist yet; the first Save has to make it.
  const auto file = dir / "sub" / "prefs.json";
  PrefsStore store(file);
  const std::string longText(3000, 'x');
  // The steps build on one another through the one store, so their order matters. The expected
  // texts also fix the key order: "Hints" stays ahead of "Count" even after its value changes
  // kind, because entries keep the place where they were first added.
  const struct {
    const char* step;
    std::function<void()> change;
    std::string text;
  } steps[] = {
      {"long", [&] { store.SetString("Hints", longText); }, "{\n  \"Hints\": \"" + longText + "\"\n}\n"},
      {"short", [&] { store.SetString("Hints", "papan"); }, "{\n  \"Hints\": \"papan\"\n}\n"},
      {"another", [&] { store.SetInt("Count", 3); }, "{\n  \"Hints\": \"papan\",\n  \"Count\": 3\n}\n"},
      {"kind", [&] { store.SetString("Count", "tiga"); }, "{\n  \"Hints\": \"papan\",\n  \"Count\": \"tiga\"\n}\n"},
      {"text over a number", [&] { store.SetInt("Hints", 1); store.SetString("Hints", "kursi"); },
       "{\n  \"Hints\": \"kursi\",\n  \"Count\": \"tiga\"\n}\n"},
      {"gone", [&] { store.DeleteKey("Hints"); }, "{\n  \"Count\": \"tiga\"\n}\n"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.change();
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(TextFile::Read(file).value_or("(none)"), s.text);
  }
  // The temporary name used while writing must not be left behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "prefs.json.tmp"));
}

TEST(PrefsStore, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  // A text cut short, then valid JSON whose top is not an object, then an empty file.
  const char* bad[] = {"{\"SaveGame\": \"tru", "[1, 2]", "42", ""};
  for (const char* text : bad) {
    // A new folder each round, so the copy set aside always gets the first name, "prefs.json.bad".
    TempDir dir("prefs-bad");
    { std::ofstream(dir / "prefs.json") << text; }
    LogCapture log;
    PrefsStore store(dir / "prefs.json");
    EXPECT_FALSE(store.HasKey("SaveGame")) << text;
    // An empty file has no content to keep, so it only has to load as an empty store.
    if (*text) {
      EXPECT_TRUE(log.Contains("is corrupt")) << text;
      EXPECT_EQ(TextFile::Read(dir / "prefs.json.bad").value_or(""), text) << "nothing the player had is lost";
    }
    store.SetInt("IsNewPlayer", 1);
    // Once the bad file has been moved away, saving under its name is allowed again.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PrefsStore(dir / "prefs.json").GetInt("IsNewPlayer"), 1);
  }
}

TEST(TextFile, AWriteKilledHalfwayLeavesTheOldOrTheNewContentNeverAMix) {
  TempDir dir("atomic");
  const auto path = dir / "store.json";
  // 2 MiB each, so that a write lasts long enough to be hit in the middle.
  const std::string a(2 << 20, 'a'), b(2 << 20, 'b');
  ASSERT_TRUE(TextFile::WriteAtomic(path, a));
  for (int round = 0; round < 12; ++round) {
    // The child writes without end and never gets to the checks. The parent kills it after 2 ms in
    // round 0 up to 35 ms in round 11, so the kill falls at different points of a write, and waits
    // for it to end before reading.
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int i = 0;; ++i) TextFile::WriteAtomic(path, i % 2 ? a : b);
    }
    ::usleep(2000 + 3000 * round);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    const auto content = TextFile::Read(path);
    ASSERT_TRUE(content.has_value());
    EXPECT_TRUE(*content == a || *content == b) << "round " << round << ": " << content->size() << " bytes";
  }
}
