// The build-time voice generator, run on small fixture folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "dialog/VoicegenProcess.h"
#include "support/TempDir.h"

namespace jm::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Runs the voice generator as a child process on small line files and checks its exit code, its
// printed summary, the manifest and the clip files. Each test writes its lines into a temporary
// data folder, runs the generator and reads the manifest back. Data and output folders stay in
// place between runs of one test, which is what lets a rebuild be compared with the run before it.
Json Line(const std::string& id, const std::string& gender, const std::string& type, const std::string& text) {
  return {{"id", id}, {"kind", "arrival"}, {"gender", gender}, {"type", type}, {"text", text}};
}

// Replaces the whole file, so a line left out of a later call counts as deleted.
void WriteLines(const fs::path& folder, const Json& lines) {
  fs::create_directories(folder);
  std::ofstream(folder / "lines.json") << Json{{"lines", lines}}.dump(2);
}

// The count before a word in the generator's summary, e.g. "3 regenerated".
int Reported(const std::string& output, const std::string& word) {
  std::smatch m;
  // -1 means the word was not printed at all, which stays distinct from a reported 0.
  if (!std::regex_search(output, m, std::regex("(\\d+) " + word))) return -1;
  return std::stoi(m[1]);
}

Json ReadManifest(const fs::path& out) {
  std::ifstream in(out / "manifest.json");
  // With exceptions turned off, a missing or broken manifest gives a discarded value, and the test
  // fails on its checks instead of on a throw.
  return Json::parse(in, nullptr, false);
}

class VoicegenTest : public ::testing::Test {
 protected:
  TempDir dir{"voicegen"};
  fs::path data = dir / "data";
  fs::path out = dir / "voices";
  VoicegenResult Run() { return RunVoicegen({"--data", data.string(), "--out", out.string(), "--jobs", "4"}); }
};

TEST_F(VoicegenTest, AnUnchangedRebuildRegeneratesNothingAndAChangedLineOnlyItself) {
  WriteLines(data, Json::array({Line("a.man", "man", "normal", "Assalamualaikum, Ustaz."),
                                Line("b.woman", "woman", "possessed", "Jangan baca ayat itu!"),
                                Line("c.man", "man", "ghost", "Dingin sekali di sini.")}));
  const auto first = Run();
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(Reported(first.output, "regenerated"), 3) << first.output;
  const Json manifest = ReadManifest(out);
  // Kept from the first run so that the second can be shown not to have touched the file.
  const auto written = fs::last_write_time(out / "b.woman.ogg");

  const auto second = Run();
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(Reported(second.output, "regenerated"), 0) << second.output;
  EXPECT_EQ(Reported(second.output, "unchanged"), 3) << second.output;
  EXPECT_EQ(ReadManifest(out), manifest);
  // Equal content is not enough: an unchanged time shows that the clip was not written again.
  EXPECT_EQ(fs::last_write_time(out / "b.woman.ogg"), written);

  // One line gets longer, one stays and "c.man" is gone, which gives the one regenerated and one
  // removed below.
  WriteLines(data, Json::array({Line("a.man", "man", "normal", "Assalamualaikum, Ustaz. Saya mau diperiksa."),
                                Line("b.woman", "woman", "possessed", "Jangan baca ayat itu!")}));
  const auto third = Run();
  ASSERT_EQ(third.exitCode, 0) << third.output;
  EXPECT_EQ(Reported(third.output, "regenerated"), 1) << third.output;
  EXPECT_EQ(Reported(third.output, "removed"), 1) << third.output;
  EXPECT_FALSE(fs::exists(out / "c.man.ogg"));
  const Json after = ReadManifest(out);
  EXPECT_GT(after["clips"]["a.man"]["duration"].get<double>(), manifest["clips"]["a.man"]["duration"].get<double>());
  EXPECT_EQ(after["clips"]["b.woman"], manifest["clips"]["b.woman"]);
  EXPECT_FALSE(after["clips"].contains("c.man"));
}

TEST_F(VoicegenTest, EachTypeHasItsOwnTreatmentAndTheTextIsNeverACommand) {
  const std::string text = "Saya tidak ingat sudah berapa lama saya di sini.";
  // Punctuation a shell would act on; with argv arrays it is only spoken.
  const std::string hostile = "--help; $(touch pwned) `touch pwned` | touch pwned";
  // The first four share text and gender, so any difference between their clips comes from the
  // type alone.
  WriteLines(data, Json::array({Line("normal", "man", "normal", text), Line("suspicious", "man", "suspicious", text),
                                Line("possessed", "man", "possessed", text), Line("ghost", "man", "ghost", text),
                                Line("hostile", "woman", "normal", hostile)}));
  const auto run = Run();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Json clips = ReadManifest(out)["clips"];
  const auto seconds = [&](const char* id) { return clips[id]["duration"].get<double>(); };
  // Suspicious visitors sound plain: only their words differ.
  EXPECT_DOUBLE_EQ(seconds("suspicious"), seconds("normal"));
  EXPECT_NE(clips["possessed"]["stamp"], clips["normal"]["stamp"]);
  // The ghost's echo and reversed tail outlast the plain voice by most of a second.
  EXPECT_GT(seconds("ghost"), seconds("normal") + 0.7);
  // Over a second of sound shows that the text was spoken and its leading "--help" was not taken
  // as an option.
  EXPECT_GT(seconds("hostile"), 1.0);
  // A command run by a shell would create the file in its working folder, so both likely places
  // are checked.
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(VoicegenTest, BadDataAndMissingToolsFailWithAClearMessage) {
  // The id also names the clip file, so this one would place its clip beside the output folder
  // instead of in it.
  WriteLines(data, Json::array({Line("../escape", "man", "normal", "Halo.")}));
  const auto bad = Run();
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.output.find("bad or missing id"), std::string::npos) << bad.output;
  EXPECT_FALSE(fs::exists(dir / "escape.ogg"));

  // Valid data this time, so the missing tools are the only reason left to fail.
  WriteLines(data, Json::array({Line("ok", "man", "normal", "Halo.")}));
  // The PATH names a folder that is never created, so no tool can be found. Exit code 2 tells this
  // apart from the 1 for bad data.
  const auto noTools = RunVoicegen({"--data", data.string(), "--out", out.string()}, (dir / "empty-bin").string());
  EXPECT_EQ(noTools.exitCode, 2);
  EXPECT_NE(noTools.output.find("'espeak-ng' is not installed"), std::string::npos) << noTools.output;
}

}  // namespace
}  // namespace jm::test
