// The installed game: `cmake --install` into a fresh prefix, then a whole night
// played headless from there, with no runtime folder named and nothing of the
// build tree on its path. It must read the installed copy of its files and
// write its save into the data folder it is given.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shift/GameManager.h"
#include "shift/SaveManager.h"
#include "shift/TimeManager.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

extern char** environ;

namespace jm::test {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Width and height from a PNG's header chunk; 0 0 for anything else.
std::array<unsigned, 2> PngSize(const fs::path& p) {
  const std::string b = Read(p);
  if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return {0, 0};
  const auto u32 = [&](std::size_t at) {
    unsigned v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
  };
  return {u32(16), u32(20)};
}

std::vector<std::string> EnvironmentWithoutRuntimeOverride() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("JM_RUNTIME_DIR=", 0) != 0) env.emplace_back(*e);
  return env;
}

TEST(InstalledGame, RunsAHeadlessNightFromItsPrefixAndSavesInTheDataFolder) {
  TempDir dir("install");
  const fs::path prefix = dir / "prefix";
  const ProcessResult install = RunProcess(JM_CMAKE_COMMAND, {"--install", JM_BINARY_DIR, "--prefix", prefix.string()}, 300);
  ASSERT_EQ(install.exitCode, 0) << install.output;

  const fs::path share = prefix / "share" / "jagamalam";
  for (const char* file : {"bin/jagamalam", "share/jagamalam/data/shift.json", "share/jagamalam/data/dialog/questions.json",
                           "share/jagamalam/fonts/DejaVuSans.ttf", "share/applications/jagamalam.desktop"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  EXPECT_FALSE(fs::is_symlink(share / "data")) << "the data is copied, not linked to the source tree";
  // Generated sounds and voices go along whenever the build made them.
  const fs::path built = fs::path(JM_BINARY_DIR) / "runtime";
  for (const char* file : {"voices/manifest.json", "sounds"})
    EXPECT_EQ(fs::exists(share / file), fs::exists(built / file)) << file;
  const std::string desktop = Read(prefix / "share/applications/jagamalam.desktop");
  EXPECT_NE(desktop.find("\nExec=jagamalam\n"), std::string::npos) << desktop;
  EXPECT_NE(desktop.find("\nIcon=jagamalam\n"), std::string::npos) << desktop;
  EXPECT_EQ(PngSize(prefix / "share/icons/hicolor/256x256/apps/jagamalam.png"), (std::array<unsigned, 2>{256, 256}));

  // A starting purse only the installed copy of the data holds shows that the
  // game read its own share folder, not the build tree's.
  constexpr int kMoneyStart = 54321;
  nlohmann::json shift = nlohmann::json::parse(Read(share / "data/shift.json"));
  shift["gameManager"]["moneyStart"] = kMoneyStart;
  std::ofstream(share / "data/shift.json") << shift.dump(2);

  // 20:00 to 05:00 is 270 s at the installed clock; the faint follows 10 s later.
  const fs::path data = dir / "data";
  const ProcessResult night =
      RunProcess((prefix / "bin/jagamalam").string(),
                 {"--headless", "--scene", "Gameplay", "--frames", "17400", "--fixed-dt", "0.0166667", "--seed", "3",
                  "--data-dir", data.string()},
                 600, EnvironmentWithoutRuntimeOverride());
  ASSERT_EQ(night.exitCode, 0) << night.output.substr(0, 4000);
  EXPECT_NE(night.output.find(std::string("Notice: ") + TimeManager::kFaint), std::string::npos)
      << "the night ran to its end";
  EXPECT_NE(night.output.find("Night of day 1 ends"), std::string::npos);
  EXPECT_NE(night.output.find("Runtime files: " + share.string()), std::string::npos) << night.output.substr(0, 2000);
  for (const char* problem : {"not found", "cannot be read", "runtime error:", "AddressSanitizer"})
    EXPECT_EQ(night.output.find(problem), std::string::npos) << problem;

  ASSERT_TRUE(fs::is_regular_file(data / "prefs.json")) << "the save is written in the data folder";
  const nlohmann::json store = nlohmann::json::parse(Read(data / "prefs.json"));
  ASSERT_TRUE(store.contains(SaveManager::kSaveKey)) << store.dump();
  const nlohmann::json save = nlohmann::json::parse(store[SaveManager::kSaveKey].get<std::string>());
  EXPECT_EQ(save["playerMoney"], kMoneyStart - GameManager::kFaintFee) << save.dump();
  EXPECT_EQ(save["countDay"], 2) << "a night played past midnight is saved as the next day\n" << save.dump();
}

}  // namespace
}  // namespace jm::test
