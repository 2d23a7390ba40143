// Every seed of the fuzz targets and every input that once broke one (kept in
// fuzz/regressions/NAME) goes through the same parser checks in this build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "FuzzTargets.h"

namespace jm::fuzz {
namespace {

namespace fs = std::filesystem;

// fuzz/seeds.txt: "name: path path ..." relative to the source folder.
std::map<std::string, std::vector<fs::path>> SeedList() {
  std::map<std::string, std::vector<fs::path>> out;
  std::ifstream in(fs::path(JM_SOURCE_DIR) / "fuzz" / "seeds.txt");
  std::string line;
  while (std::getline(in, line)) {
    const auto colon = line.find(':');
    // Lines without a colon are skipped like blanks and comments, so a mistyped entry shows up
    // only as a target without seeds.
    if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
    std::istringstream paths(line.substr(colon + 1));
    // Paths split at whitespace and so cannot contain spaces. A name given on two lines gathers
    // the paths of both.
    for (std::string p; paths >> p;) out[line.substr(0, colon)].push_back(fs::path(JM_SOURCE_DIR) / p);
  }
  return out;
}

// Roots that do not exist add nothing, which lets a target have no regressions folder.
std::vector<fs::path> FilesOf(const std::vector<fs::path>& roots) {
  std::vector<fs::path> files;
  for (const auto& root : roots) {
    if (fs::is_regular_file(root)) files.push_back(root);
    if (fs::is_directory(root))
      for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files.push_back(e.path());
  }
  // Directory iteration has no fixed order; sorting keeps the order of runs and failures the same
  // everywhere.
  std::sort(files.begin(), files.end());
  return files;
}

std::string Bytes(const fs::path& file) {
  // Binary mode keeps line endings untouched, so the parser gets the exact bytes.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class FuzzInputs : public testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzInputs, EverySeedAndEveryKeptCrashIsReadSoundly) {
  const FuzzTarget& target = GetParam();
  const auto seeds = FilesOf(SeedList()[target.name]);
  // Checked before the regressions are added, so kept inputs cannot hide an empty seed list. An
  // unknown name also ends here, as the map lookup yields an empty list.
  ASSERT_FALSE(seeds.empty()) << target.name << " has no seeds in fuzz/seeds.txt";
  auto files = seeds;
  const auto kept = FilesOf({fs::path(JM_SOURCE_DIR) / "fuzz" / "regressions" / target.name});
  files.insert(files.end(), kept.begin(), kept.end());
  for (const auto& file : files) {
    const std::string bytes = Bytes(file);
    // An empty string means the input passed; other text is printed with the file, and the loop
    // goes on to the next one.
    EXPECT_EQ(target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "") << file;
  }
}

// The target's name becomes part of the test name, so it must be unique and use only characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, testing::ValuesIn(AllTargets()),
                         [](const testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace jm::fuzz
