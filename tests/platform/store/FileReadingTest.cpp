/*
 * Checks how files are told apart when loading, how JSON text is parsed, how bad files are kept
 * aside and how the preferences store behaves when its file is faulty. Failures that are hard to
 * cause for real are injected by path through a hook on TextFile, which stays in force until it is
 * set to nullptr. The store tests then follow one path: write a bad file, construct the store
 * while LogCapture listens, try to save, and read the file back to see whether it was touched. A
 * last test covers how text is escaped for printing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>

#include "platform/core/Printable.h"
#include "platform/store/JsonText.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/TextFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace jm::platform;
using jm::test::LogCapture;
using jm::test::TempDir;

namespace {
// Binary mode keeps the bytes as given. The stream is a temporary, so it is closed and flushed
// when the statement ends and the next line can already read the file.
void WriteFile(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
// Deep(2) gives "[[]]": balanced JSON whose nesting depth equals levels.
std::string Deep(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }
}  // namespace

TEST(TextFileLoad, TellsAMissingFileFromOneThatIsThereButCannotBeRead) {
  TempDir dir("load");
  WriteFile(dir / "ok.json", "{}");
  WriteFile(dir / "big.json", std::string(2000, ' '));
  // Opening a pipe for reading normally waits for a writer, and there is none here. A Load that
  // opened it without checking its kind first would hang this test instead of failing it.
  std::filesystem::create_directory(dir / "folder.json");
  ::mkfifo((dir / "pipe.json").c_str(), 0644);
  WriteFile(dir / "eio.json", "{}");
  // Only the path eio.json fails, so the other rows still take the real way through Load. The
  // lambda holds dir by reference and must be removed before dir goes.
  TextFile::InjectReadFailure([&](const std::filesystem::path& p) { return p == dir / "eio.json"; }, EIO);
  const struct {
    const char* name;
    ReadStatus status;
    const char* reason;
  } cases[] = {
      {"ok.json", ReadStatus::Ok, ""},
      {"none.json", ReadStatus::Missing, "no such file"},
      {"folder.json", ReadStatus::NotRegular, "a directory"},
      {"pipe.json", ReadStatus::NotRegular, "a pipe"},
      {"big.json", ReadStatus::TooLarge, "above the limit of 1000 bytes"},
      {"eio.json", ReadStatus::Failed, "Input/output error"},
  };
  for (const auto& c : cases) {
    const FileText f = TextFile::Load(dir / c.name, 1000);
    EXPECT_EQ(f.status, c.status) << c.name;
    // The reason is matched as a part, so Load may put more words around it, such as the size it
    // found.
    EXPECT_NE(f.reason.find(c.reason), std::string::npos) << c.name << ": " << f.reason;
  }
  // The hook is shared by the whole process; left in place, it would reach into later tests with a
  // dangling reference.
  TextFile::InjectReadFailure(nullptr);
  EXPECT_EQ(TextFile::Load(dir / "ok.json", 1000).text, "{}");
}

TEST(JsonTextParse, RefusesDeepNestingQuicklyAndKeepsEverythingShallowerThanTheLimit) {
  std::string problem;
  // Three shapes: plain arrays, arrays below an object key, and braces never closed. The last is
  // broken JSON anyway, so its expected message shows that depth is reported ahead of the syntax
  // error.
  for (const std::string& deep : {Deep(100000), "{\"a\":" + Deep(100000) + "}", std::string(100000, '{')}) {
    problem.clear();
    EXPECT_TRUE(JsonText::Parse<nlohmann::json>(deep, problem).is_discarded());
    EXPECT_EQ(problem, "nested deeper than 64 levels");
  }
  problem.clear();
  // The limit itself still parses and one level more is refused, which pins the comparison on both
  // sides.
  EXPECT_FALSE(JsonText::Parse<nlohmann::json>(Deep(JsonText::kMaxDepth), problem).is_discarded()) << problem;
  EXPECT_TRUE(JsonText::Parse<nlohmann::json>(Deep(JsonText::kMaxDepth + 1), problem).is_discarded());
  // Brackets inside texts and comments are no nesting.
  const std::string text = "{\"a\": \"" + std::string(500, '[') + "\\\"\" /* " + std::string(500, '{') + " */}";
  // The 500 brackets would be far over the limit if counted. The escaped quote just before the
  // closing one checks that the scan does not leave the string too early, and the last argument
  // lets the comment through.
  problem.clear();
  EXPECT_FALSE(JsonText::Parse<nlohmann::json>(text, problem, true).is_discarded()) << problem;
}

TEST(JsonTextParse, NamesKeysFoundTwiceInTheTopObject) {
  std::string problem;
  std::vector<std::string> twice;
  const auto j = JsonText::Parse<nlohmann::ordered_json>(R"({"a":1,"b":{"a":2},"a":3,"c":4,"c":5})", problem,
                                                          false, &twice);
  // The "a" inside "b" does not count, since only the top object is watched. The names come in the
  // order in which the repeats turn up.
  EXPECT_EQ(twice, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(j["a"], 3) << "the last one wins, as before";
}

TEST(TextFileKeepAside, KeepsEveryCopyUpToTheLimitThenDropsTheOldestWithALine) {
  TempDir dir("aside");
  const auto file = dir / "prefs.json";
  LogCapture log;
  // Two rounds more than there are slots, so the two oldest copies must go. With a limit of 5,
  // copies 1 to 7 are written and 3 to 7 remain.
  for (int i = 1; i <= TextFile::kAsideLimit + 2; ++i) {
    WriteFile(file, "copy " + std::to_string(i));
    EXPECT_FALSE(TextFile::KeepAside(file).empty()) << i;
  }
  EXPECT_EQ(log.Count("Dropped the oldest copy kept aside"), 2);
  // The newest kAsideLimit copies, oldest first.
  for (int slot = 0; slot < TextFile::kAsideLimit; ++slot) {
    // The first slot has no number and the second is "bad2", so slot 0 holds copy 3, slot 1 holds
    // copy 4, and so on.
    const std::string name = slot == 0 ? "prefs.json.bad" : "prefs.json.bad" + std::to_string(slot + 1);
    EXPECT_EQ(TextFile::Read(dir / name).value_or("?"), "copy " + std::to_string(slot + 3)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.bad6"));
}

TEST(PrefsStoreFaults, AStoreThatCannotBeReadIsNeverWrittenOver) {
  // Well-formed content, so the read failure is the only reason for the store to come up empty.
  const std::string good = R"({"SaveGame": "{\"countDay\":6}"})";
  TempDir dir("held");
  const auto file = dir / "prefs.json";
  WriteFile(file, good);
  TextFile::InjectReadFailure([&](const std::filesystem::path& p) { return p == file; }, EIO);
  LogCapture log;
  PrefsStore store(file);
  // Cleared before Save, when the file could be read again. The refusal below therefore comes from
  // what the store remembered at construction, not from a second failed read.
  TextFile::InjectReadFailure(nullptr);
  EXPECT_FALSE(store.HasKey("SaveGame"));
  EXPECT_TRUE(log.Contains("cannot be read (Input/output error); it is left as it is and will not be written over"));
  // Changes the store in memory only; the last check shows that none of it reached the file.
  store.SetString("SaveGame", "new game");
  std::string why;
  EXPECT_FALSE(store.Save(&why));
  EXPECT_NE(why.find("could not be read at start (Input/output error)"), std::string::npos) << why;
  EXPECT_EQ(TextFile::Read(file).value_or(""), good);
}

TEST(PrefsStoreFaults, ABadStoreThatCannotBeSetAsideIsLeftInPlaceAndSaysSo) {
  TempDir dir("noaside");
  const auto file = dir / "prefs.json";
  WriteFile(file, "{\"SaveGame\": tru");
  // Every slot taken by a folder that cannot be removed: the rename cannot happen.
  for (int slot = 0; slot < TextFile::kAsideLimit; ++slot) {
    const auto name = dir / (slot == 0 ? "prefs.json.bad" : "prefs.json.bad" + std::to_string(slot + 1));
    // The inner folder matters: an empty folder could be removed to free the slot, one with
    // content cannot by a plain remove.
    std::filesystem::create_directories(name / "inside");
  }
  LogCapture log;
  PrefsStore store(file);
  // An empty name in quotes would mean that the failed move was logged as if it had worked.
  EXPECT_FALSE(log.Contains("kept aside as ''"));
  EXPECT_TRUE(log.Contains("setting it aside failed, so it is left in place and will not be written over"));
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(TextFile::Read(file).value_or(""), "{\"SaveGame\": tru");
}

TEST(PrefsStoreFaults, NumbersOutsideTheirKindAndKeysFoundTwiceAreToldOnce) {
  TempDir dir("range");
  const auto file = dir / "prefs.json";
  // 4294967296 is 2^32, which cut down to 32 bits would be 0, and 1e300 is far beyond the largest
  // float, about 3.4e38. Both must give the caller's fallback, and the fallback 1 differs from
  // that cut-down 0.
  WriteFile(file, R"({"ShowSubtitles": 4294967296, "Volume": 1e300, "Ok": 5, "Ok": 6, "Grid": [1, 2]})");
  LogCapture log;
  PrefsStore store(file);
  EXPECT_EQ(store.GetInt("ShowSubtitles", 1), 1);
  EXPECT_FLOAT_EQ(store.GetFloat("Volume", 0.5f), 0.5f);
  EXPECT_EQ(store.GetInt("Ok"), 6);
  EXPECT_TRUE(log.Contains("'ShowSubtitles' is 4294967296, outside the whole numbers -2147483648..2147483647"));
  EXPECT_TRUE(log.Contains("'Volume' is 1e+300, outside the numbers"));
  EXPECT_EQ(log.Count("key 'Ok' appears more than once"), 1);
  ASSERT_TRUE(store.Save());
  // The array can be read by neither GetInt nor GetFloat, yet a save must carry it along instead
  // of dropping it.
  EXPECT_NE(TextFile::Read(file).value_or("").find("\"Grid\""), std::string::npos) << "an entry of another kind is kept";
}

TEST(PrintableText, EscapesControlBytesAndBytesThatAreNotUtf8) {
  // The length 9 is given because a string built from the bare literal would end at the zero byte.
  // In "\xC3(" only the lead byte is escaped, as "(" is valid by itself. Backslashes are doubled
  // so that a typed "\x09" cannot be mistaken for an escaped tab.
  const std::pair<std::string, std::string> cases[] = {
      {std::string("Inter\0act", 9), "Inter\\x00act"},
      {"tab\there", "tab\\x09here"},
      {"Termometer \u00b0C", "Termometer \u00b0C"},
      {"bad \xC3(", "bad \\xC3("},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},  // a UTF-16 surrogate is no UTF-8
      {"back\\slash", "back\\\\slash"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(Printable(in), want);
}
