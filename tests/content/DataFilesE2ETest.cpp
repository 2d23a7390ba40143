// The built game run with each file of data/ broken in turn: no crash, no
// sanitizer report, a line that names the file, and the documented fallback
// (the code defaults) so the night still runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/core/Paths.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

using jm::test::ProcessResult;
using jm::test::TempDir;
namespace fs = std::filesystem;

// POSIX leaves it to the program to declare this; PlayWith walks it up to the closing null
// pointer.
extern char** environ;

namespace {

// A runtime folder of its own: data/ copied, the generated assets linked.
fs::path MakeRuntime(const TempDir& dir) {
  // The data files are copied because the tests break them, while the large assets are only
  // linked. canonical() resolves links first, so the copy holds real files and the new links do
  // not depend on where they stand.
  const fs::path real = jm::platform::RuntimeDir();
  const fs::path runtime = dir / "runtime";
  fs::create_directories(runtime);
  fs::copy(fs::canonical(real / "data"), runtime / "data", fs::copy_options::recursive);
  for (const char* sub : {"fonts", "sounds", "voices"})
    if (fs::exists(real / sub)) fs::create_directory_symlink(fs::canonical(real / sub), runtime / sub);
  return runtime;
}

ProcessResult PlayWith(const fs::path& runtime, const TempDir& dir, int frames = 20) {
  std::vector<std::string> env;
  // An inherited JM_RUNTIME_DIR is left out, because with two entries of one name it would be
  // unclear which the game reads.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("JM_RUNTIME_DIR=", 0) != 0) env.emplace_back(*e);
  env.push_back("JM_RUNTIME_DIR=" + runtime.string());
  return jm::test::RunProcess(JM_GAME_EXECUTABLE,
                              {"--headless", "--scene", "Gameplay", "--frames", std::to_string(frames), "--data-dir",
                               (dir / "save").string()},
                              240, env);
}

// The output is searched as well as the exit code, since a sanitizer can be set to report an error
// and let the program carry on to exit code 0.
void ExpectCleanRun(const ProcessResult& r) {
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* report : {"runtime error:", "AddressSanitizer", "LeakSanitizer", "terminate called"})
    EXPECT_EQ(r.output.find(report), std::string::npos) << report << "\n" << r.output;
  EXPECT_NE(r.output.find("Quitting after"), std::string::npos) << "the game ran to its end\n" << r.output;
}

std::vector<fs::path> DataFiles(const fs::path& data) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(data))
    if (e.path().extension() == ".json") files.push_back(fs::relative(e.path(), data));
  // Folders are listed in no fixed order; sorting makes the cases run in the same order
  // everywhere.
  std::sort(files.begin(), files.end());
  return files;
}

void EditJson(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
  // The last two arguments let a parse error throw and let comments in the file pass. The input
  // stream closes with this statement, before the same file is opened for writing. The rewritten
  // file has no comments.
  nlohmann::json j = nlohmann::json::parse(std::ifstream(file), nullptr, true, true);
  edit(j);
  std::ofstream(file) << j.dump();
}

}  // namespace

TEST(DataFilesE2E, EveryDataFileThatIsAFolderOrNestedTooDeepIsNamedAndTheGameRunsOnDefaults) {
  const std::pair<const char*, std::function<void(const fs::path&)>> kinds[] = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"nested too deep", [](const fs::path& p) { std::ofstream(p) << std::string(100000, '[') << std::string(100000, ']'); }},
  };
  TempDir probe("data-list");
  // The paths are relative to data/, so the list taken from this probe folder fits each runtime
  // made below.
  const auto files = DataFiles(MakeRuntime(probe) / "data");
  // An empty or short list would let the loops pass with little or nothing checked.
  ASSERT_GE(files.size(), 10u);
  for (const fs::path& file : files) {
    for (const auto& [kind, breakIt] : kinds) {
      SCOPED_TRACE(file.string() + " " + kind);
      TempDir dir("data-fault");
      const fs::path runtime = MakeRuntime(dir);
      // The good file has to go first, as a folder cannot be created where a file stands.
      fs::remove(runtime / "data" / file);
      breakIt(runtime / "data" / file);
      const ProcessResult r = PlayWith(runtime, dir);
      ExpectCleanRun(r);
      EXPECT_NE(r.output.find(file.string()), std::string::npos) << "no line names the file\n" << r.output;
    }
  }
}

TEST(DataFilesE2E, ValuesBeyondTheWorldAreRefusedWithTheFileKeyAndRange) {
  struct Case {
    const char* file;
    std::function<void(nlohmann::json&)> edit;
    std::vector<std::string> lines;
  };
  // The values are picked to meet different checks. -1e9 fails the range for a single coordinate,
  // while 90000 lies within 100000 and is refused only once the ground's whole span is known.
  // Likewise 1e38 fails a general range, but a step of 30 gets as far as the rule of at most 24.
  const Case cases[] = {
      {"npc.json", [](nlohmann::json& j) { j["layout"]["ruqyahRoomMin"][0] = -1e9; },
       {"Data file 'data/npc.json': 'layout.ruqyahRoomMin[0]' is -1e+09, outside the allowed range -100000..100000"}},
      {"npc.json", [](nlohmann::json& j) { j["layout"]["ruqyahRoomMax"][0] = 90000.0; },
       {"Navigation: the ground spans", "beyond the world's limit"}},
      {"shift.json", [](nlohmann::json& j) { j["timeManager"]["gameTimeStep"] = 1e38; },
       {"Data file 'data/shift.json': 'timeManager.gameTimeStep' is 1e+38, outside the allowed range"}},
      {"shift.json", [](nlohmann::json& j) { j["timeManager"]["gameTimeStep"] = 30.0; },
       {"'timeManager.gameTimeStep' is 30, but must be above 0 and at most 24"}},
      {"items.json", [](nlohmann::json& j) { j["items"] = nlohmann::json::array(); },
       {"Data file 'data/items.json': 'items' lists no usable item"}},
  };
  for (const Case& c : cases) {
    // The file name would not tell the cases apart, as two files appear twice; the first expected
    // line does.
    SCOPED_TRACE(c.lines.front());
    TempDir dir("data-range");
    const fs::path runtime = MakeRuntime(dir);
    EditJson(runtime / "data" / c.file, c.edit);
    // 120 frames instead of the usual 20 give a bad time step longer to show in the clock lines
    // searched below.
    const ProcessResult r = PlayWith(runtime, dir, 120);
    ExpectCleanRun(r);
    for (const std::string& line : c.lines) EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    EXPECT_EQ(r.output.find("Clock: -"), std::string::npos) << "the clock stays a clock";
  }
}
