// The runtime files read the phone's way: staged into a package folder by the
// packaging script (android/stage-assets) and opened through SDL's file access
// with relative paths, as the app package's assets are. The night must start
// from the package exactly as it does from the build tree.
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "dialog/DialogLines.h"
#include "platform/audio/Audio.h"
#include "platform/core/Paths.h"
#include "platform/store/PackagedAssets.h"
#include "platform/store/TextFile.h"
#include "support/ChildProcess.h"
#include "support/GameplayFixture.h"

namespace jm::test {
namespace {

namespace fs = std::filesystem;
using platform::FileLimits;
using platform::PackagedAssets;
using platform::ReadStatus;
using platform::TextFile;

// Runs with the package standing in for the runtime folder, from a working
// folder where no runtime file lies, so nothing is found on disk by chance.
class PackagedAssetsFixture : public GameplayFixture {
 protected:
  PackagedAssetsFixture() : GameplayFixture("packaged-assets") {
    buildRuntime = platform::RuntimeDir();
    previousCwd = fs::current_path();
    fs::create_directories(dir / "cwd");
    fs::current_path(dir / "cwd");
  }
  ~PackagedAssetsFixture() override {
    PackagedAssets::SetRoot({});
    fs::current_path(previousCwd);
  }
  fs::path Stage() {
    const fs::path assets = dir / "assets";
    const ProcessResult r =
        RunProcess("/bin/sh", {std::string(JM_SOURCE_DIR) + "/android/stage-assets", buildRuntime.string(), assets.string()}, 120);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return assets;
  }
  // The warnings and errors of starting a night, without their frame numbers.
  std::vector<std::string> StartNight() {
    log.lines.clear();
    NewEngine(5);
    EXPECT_TRUE(LoadGameplay());
    Frames(30);
    // Paths named relative to the runtime folder, as the package names them.
    const std::string runtimePrefix = buildRuntime.string() + "/";
    std::vector<std::string> problems;
    for (const std::string& line : log.lines)
      for (const char* level : {"warning: ", "error: "})
        if (const auto at = line.find(level); at != std::string::npos) {
          std::string problem = line.substr(at);
          for (auto p = problem.find(runtimePrefix); p != std::string::npos; p = problem.find(runtimePrefix))
            problem.erase(p, runtimePrefix.size());
          problems.push_back(std::move(problem));
        }
    engine.reset();
    return problems;
  }

  fs::path buildRuntime, previousCwd;
};

TEST_F(PackagedAssetsFixture, ANightStartsFromThePackageAsFromTheBuildTree) {
  const std::vector<std::string> fromDisk = StartNight();
  DialogLines diskLines;
  ASSERT_TRUE(diskLines.LoadDefault());

  PackagedAssets::SetRoot(Stage());
  ASSERT_TRUE(platform::RuntimeDir().empty()) << "runtime paths are relative to the package";
  ASSERT_FALSE(fs::exists("data")) << "nothing to find on disk";
  EXPECT_EQ(StartNight(), fromDisk) << "the same warnings, no file missing";

  // Dialog (a listed folder), voices, sounds, data and fonts all came from the package.
  DialogLines packaged;
  ASSERT_TRUE(packaged.LoadDefault());
  ASSERT_EQ(packaged.Lines().size(), diskLines.Lines().size());
  const auto voiced = [](const DialogLines& lines) {
    return std::count_if(lines.Lines().begin(), lines.Lines().end(), [](const DialogLine& l) { return l.HasClip(); });
  };
  EXPECT_EQ(voiced(packaged), voiced(diskLines)) << "the same voice clips found in the package";
  platform::AudioConfig audio;
  audio.backend = platform::AudioBackendKind::Headless;
  platform::Audio sounds(audio);
  const platform::AudioClip* bonk = sounds.Clip("bonk");
  ASSERT_NE(bonk, nullptr);
  EXPECT_GT(bonk->length(), 0.0);
}

TEST_F(PackagedAssetsFixture, PackagedReadsKeepTheLimitsAndListingsNameOnlyTheirOwnFiles) {
  const fs::path root = dir / "pkg";
  fs::create_directories(root / "data");
  std::ofstream(root / "data" / "a.json") << "{}";
  std::ofstream(root / "data" / "big.json") << std::string(2000, ' ');
  std::ofstream(root / "secret.json") << "{}";
  std::ofstream(root / "data" / PackagedAssets::kListingName) << "big.json\na.json\n../secret.json\nsub/x.json\n\nnotes.txt\n";
  PackagedAssets::SetRoot(root);

  struct Case {
    const char* path;
    std::uintmax_t limit;
    ReadStatus status;
  };
  for (const Case& c : {Case{"data/a.json", 100, ReadStatus::Ok}, Case{"data/big.json", 100, ReadStatus::TooLarge},
                        Case{"data/none.json", 100, ReadStatus::Missing}}) {
    const platform::FileText f = TextFile::Load(c.path, c.limit);
    EXPECT_EQ(f.status, c.status) << c.path << ": " << f.reason;
    EXPECT_EQ(TextFile::Exists(c.path), c.status != ReadStatus::Missing) << c.path;
  }
  EXPECT_EQ(TextFile::Load("data/a.json", FileLimits::kData).text, "{}");
  EXPECT_EQ(TextFile::ListFolder("data", ".json"), (std::vector<std::string>{"a.json", "big.json"}));
  EXPECT_TRUE(TextFile::ListFolder("nowhere", ".json").empty());
  EXPECT_TRUE(log.Contains("Cannot read the folder 'nowhere'"));
  // Absolute paths are the disk's (the app's own files folder), never the package's.
  EXPECT_EQ(TextFile::Load(root / "data" / "nothing.json", 100).status, ReadStatus::Missing);
}

}  // namespace
}  // namespace jm::test
