#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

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
  PrefsStore again(dir / "prefs.json");
  EXPECT_EQ(again.GetString("SaveGame"), R"({"countDay":2})");
  EXPECT_EQ(again.GetInt("IsNewPlayer"), 1);
  EXPECT_FLOAT_EQ(again.GetFloat("Volume"), 0.5f);
  EXPECT_EQ(again.GetInt("Missing", 9), 9);
  EXPECT_EQ(again.GetInt("SaveGame", 3), 3) << "a string entry is no int";
}

TEST(PrefsStore, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  const char* bad[] = {"{\"SaveGame\": \"tru", "[1, 2]", "42", ""};
  for (const char* text : bad) {
    TempDir dir("prefs-bad");
    { std::ofstream(dir / "prefs.json") << text; }
    LogCapture log;
    PrefsStore store(dir / "prefs.json");
    EXPECT_FALSE(store.HasKey("SaveGame")) << text;
    if (*text) {
      EXPECT_TRUE(log.Contains("is corrupt")) << text;
      EXPECT_EQ(TextFile::Read(dir / "prefs.json.bad").value_or(""), text) << "nothing the player had is lost";
    }
    store.SetInt("IsNewPlayer", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PrefsStore(dir / "prefs.json").GetInt("IsNewPlayer"), 1);
  }
}

TEST(TextFile, AWriteKilledHalfwayLeavesTheOldOrTheNewContentNeverAMix) {
  TempDir dir("atomic");
  const auto path = dir / "store.json";
  const std::string a(2 << 20, 'a'), b(2 << 20, 'b');
  ASSERT_TRUE(TextFile::WriteAtomic(path, a));
  for (int round = 0; round < 12; ++round) {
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
