// The built game under faults a phone meets: killed outright at any moment
// (playing, saving, between days), its generated sounds and voices missing or
// garbage, and a data folder whose path has spaces and non-ASCII letters under
// a locale that writes numbers differently. Each time the next start finds the
// last saved game whole (or the one before it), never a mix, and nothing crashes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Paths.h"
#include "platform/store/TextFile.h"
#include "support/ChildProcess.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

extern char** environ;

namespace jm::test {
namespace {

namespace fs = std::filesystem;

// Starts the game with its output going nowhere and kills it with SIGKILL after `ms`,
// counted from the moment `ready` holds (polled; at most a minute). Returns true when
// it was still running when killed.
bool RunAndKill(const std::vector<std::string>& args, int ms, const std::function<bool()>& ready) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<std::string> all{JM_GAME_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(JM_GAME_EXECUTABLE, argv.data());
    ::_exit(127);
  }
  int status = 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (ready && !ready() && std::chrono::steady_clock::now() < limit && ::waitpid(pid, &status, WNOHANG) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  const bool running = ::waitpid(pid, &status, WNOHANG) == 0;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return running;
}

// The saved game in the store, or null when the store or its entry is not whole JSON.
nlohmann::json SavedGame(const fs::path& dir) {
  const auto file = platform::TextFile::Read(dir / "prefs.json");
  if (!file) return nlohmann::json::object();  // none yet: a new game
  const auto store = nlohmann::json::parse(*file, nullptr, false);
  if (!store.is_object()) return nullptr;
  if (!store.contains("SaveGame")) return nlohmann::json::object();
  if (!store["SaveGame"].is_string()) return nullptr;
  return nlohmann::json::parse(store["SaveGame"].get<std::string>(), nullptr, false);
}

// A script that leaves every night's report by its button, so the days turn over
// (each night ends with the faint at 05:00) and the game saves at every new day.
fs::path DayTurningScript(const TempDir& dir) {
  const fs::path script = dir / "days.txt";
  std::ofstream out(script);
  for (int frame = 600; frame < 400000; frame += 90) out << frame << " click ButtonLanjut\n";
  return script;
}

TEST(KillE2E, KilledAtRandomMomentsTheGameAlwaysRestartsFromAWholeSavedGame) {
  TempDir dir("faults-kill");
  const fs::path save = dir / "save";
  fs::create_directories(save);
  const fs::path script = DayTurningScript(dir);
  std::mt19937 rng(2026);
  int lastDay = 0, kills = 0;
  for (int round = 0; round < 14; ++round) {
    SCOPED_TRACE(round);
    // Killed while loading, mid-night, in the report or while the new day is saved.
    // Every other run first lets a new day be saved (however busy the machine), then
    // dies a moment later: in the next night, in its report or in the next save.
    const int ms = std::uniform_int_distribution<int>(0, 1500)(rng);
    const int before = lastDay;
    std::function<bool()> ready;
    if (round % 2 == 1)
      ready = [&save, before] {
        const nlohmann::json s = SavedGame(save);
        return s.is_object() && s.value("countDay", 0) > before;
      };
    kills += RunAndKill({"--headless", "--scene", "Gameplay", "--data-dir", save.string(), "--input", script.string()},
                        ms, ready);
    const nlohmann::json saved = SavedGame(save);
    ASSERT_FALSE(saved.is_null()) << "the store is whole JSON after a kill at " << ms << " ms";
    const int day = saved.value("countDay", 0);
    EXPECT_GE(day, lastDay) << "a saved day is never lost";
    if (saved.contains("countDay")) {
      EXPECT_TRUE(saved.contains("playerMoney") && saved.contains("listIdItemOwned")) << saved.dump();
    }
    lastDay = day;
    for (const auto& e : fs::directory_iterator(save))
      EXPECT_FALSE(e.path().filename().string().find("prefs.json") == std::string::npos &&
                   e.path().filename().string().find(".bad") == std::string::npos &&
                   e.path().extension() == ".json")
          << "no stray store file " << e.path();
  }
  EXPECT_GE(kills, 10) << "most kills land while the game runs";
  EXPECT_GE(lastDay, 2) << "days turned over and were saved between kills";
  if (lastDay == 0) return;
  // The next start loads the last one.
  const GameResult r = RunGame({"--headless", "--scene", "Gameplay", "--data-dir", save.string(), "--frames", "5"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Saved game loaded: day " + std::to_string(lastDay)), std::string::npos) << r.output;
  std::printf("%d kills, last saved day %d, none lost\n", kills, lastDay);
}

// A runtime folder of its own: data/ and the fonts copied or linked, the sounds and voices as `kind` says.
fs::path RuntimeWith(const TempDir& dir, const std::string& kind) {
  const fs::path real = platform::RuntimeDir();
  const fs::path runtime = dir / "runtime";
  fs::create_directories(runtime);
  fs::copy(fs::canonical(real / "data"), runtime / "data", fs::copy_options::recursive);
  if (fs::exists(real / "fonts")) fs::create_directory_symlink(fs::canonical(real / "fonts"), runtime / "fonts");
  for (const char* sub : {"sounds", "voices"}) {
    if (!fs::exists(real / sub) || kind == "missing") continue;
    fs::copy(fs::canonical(real / sub), runtime / sub, fs::copy_options::recursive);
    for (const auto& e : fs::recursive_directory_iterator(runtime / sub)) {
      if (!e.is_regular_file() || e.path().extension() == ".json") continue;
      if (kind == "garbage") std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << "OggS\x01garbage";
      if (kind == "empty") std::ofstream(e.path(), std::ios::binary | std::ios::trunc);
    }
  }
  return runtime;
}

ProcessResult PlayIn(const fs::path& runtime, const fs::path& save, std::vector<std::string> extraEnv, int frames) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("JM_RUNTIME_DIR=", 0) != 0 && entry.rfind("LC_", 0) != 0 && entry.rfind("LANG=", 0) != 0)
      env.push_back(entry);
  }
  if (!runtime.empty()) env.push_back("JM_RUNTIME_DIR=" + runtime.string());
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  return RunProcess(JM_GAME_EXECUTABLE,
                    {"--headless", "--scene", "Gameplay", "--frames", std::to_string(frames), "--data-dir", save.string()},
                    240, env);
}

void ExpectCleanRun(const ProcessResult& r) {
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* report : {"runtime error:", "AddressSanitizer", "LeakSanitizer", "terminate called"})
    EXPECT_EQ(r.output.find(report), std::string::npos) << report << "\n" << r.output;
}

TEST(FaultsE2E, MissingEmptyOrGarbageSoundsAndVoicesAreWarnedAboutAndTheNightPlaysInSilence) {
  for (const char* kind : {"missing", "empty", "garbage"}) {
    SCOPED_TRACE(kind);
    TempDir dir("faults-assets");
    const fs::path runtime = RuntimeWith(dir, kind);
    const ProcessResult r = PlayIn(runtime, dir / "save", {}, 900);
    ExpectCleanRun(r);
    EXPECT_NE(r.output.find("warning:"), std::string::npos) << "a warning names what is missing\n" << r.output;
    EXPECT_NE(r.output.find("Night of day 1 begins"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Arrived: "), std::string::npos) << "a visitor came and waited\n" << r.output;
  }
}

TEST(FaultsE2E, ADataFolderWithSpacesAndNonAsciiLettersUnderAnotherLocaleSavesAndLoadsTheSameGame) {
  TempDir dir("faults-path");
  const fs::path save = dir / "Jaga Malam – data ñ 夜 ü";
  // Locales whose numbers use a decimal comma (de) and whose "i" upper-cases differently (tr),
  // built here when the machine has none installed.
  const fs::path locales = dir / "locales";
  fs::create_directories(locales);
  std::vector<std::vector<std::string>> runs = {{}};
  for (const char* name : {"de_DE", "tr_TR"}) {
    const std::string full = std::string(name) + ".UTF-8";
    const ProcessResult built =
        RunProcess("/usr/bin/localedef", {"-i", name, "-f", "UTF-8", (locales / full).string()}, 120);
    if (fs::exists(locales / full))
      runs.push_back({"LOCPATH=" + locales.string(), "LANG=" + full, "LC_ALL=" + full});
    else
      std::printf("no %s locale here: %s\n", name, built.output.c_str());
  }
  std::string firstSave;
  for (const auto& env : runs) {
    SCOPED_TRACE(env.empty() ? "C" : env.back());
    const ProcessResult r = PlayIn({}, save, env, 30);
    ExpectCleanRun(r);
    const auto text = platform::TextFile::Read(save / "prefs.json");
    ASSERT_TRUE(text) << r.output;
    const nlohmann::json saved = SavedGame(save);
    ASSERT_TRUE(saved.is_object() && saved.contains("countDay")) << *text;
    if (firstSave.empty()) firstSave = saved.dump();
    EXPECT_EQ(saved.dump(), firstSave) << "the same game, saved the same way";
  }
  const ProcessResult again = PlayIn({}, save, runs.back(), 5);
  EXPECT_NE(again.output.find("Saved game loaded: day 1 money 20000"), std::string::npos) << again.output;
}

}  // namespace
}  // namespace jm::test
