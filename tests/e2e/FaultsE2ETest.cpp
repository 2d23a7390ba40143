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
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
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

// A moment of the game's life, told by its log: the lines matching `sequence` in
// that order, then `extra` more lines of whatever follows.
struct Moment {
  const char* name;
  std::vector<std::regex> sequence;
  int extra = 0;
};

// Follows a log line by line until its moment has come.
class MomentWatch {
 public:
  explicit MomentWatch(const Moment& moment) : moment_(moment) {}
  bool Feed(const std::string& line) {
    if (matched_ < moment_.sequence.size()) {
      if (std::regex_search(line, moment_.sequence[matched_])) ++matched_;
      return matched_ == moment_.sequence.size() && moment_.extra == 0;
    }
    return ++after_ >= moment_.extra;
  }

 private:
  const Moment& moment_;
  std::size_t matched_ = 0;
  int after_ = 0;
};

// The whole lines of a log file written so far.
std::vector<std::string> LinesOf(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  for (std::size_t nl; (nl = all.find('\n', at)) != std::string::npos; at = nl + 1) lines.push_back(all.substr(at, nl - at));
  return lines;
}

struct KilledRun {
  std::vector<std::string> lines;  // all it logged before it died
  bool killed = false;             // it was running when the kill came
  bool reached = false;            // the moment came
};

// Starts the game with its log going to `log` (its output nowhere) and kills it with
// SIGKILL as soon as the log shows `moment`: the wait is on what the game does, so a
// busy machine only makes it come later. A game that never gets there is killed
// after a generous bound and reported.
KilledRun RunUntil(std::vector<std::string> args, const fs::path& log, const Moment& moment) {
  fs::remove(log);
  args.insert(args.end(), {"--log-file", log.string()});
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
  KilledRun run;
  MomentWatch watch(moment);
  std::ifstream in;
  std::string partial;
  char buffer[65536];
  int status = 0;
  const auto bound = std::chrono::steady_clock::now() + std::chrono::minutes(10);
  while (!run.reached && std::chrono::steady_clock::now() < bound && ::waitpid(pid, &status, WNOHANG) == 0) {
    // Only what was added since the last look is read.
    if (!in.is_open()) in.open(log, std::ios::binary);
    while (in.is_open() && (in.read(buffer, sizeof buffer) || in.gcount() > 0))
      partial.append(buffer, static_cast<std::size_t>(in.gcount()));
    in.clear();
    for (std::size_t nl; !run.reached && (nl = partial.find('\n')) != std::string::npos; partial.erase(0, nl + 1))
      run.reached = watch.Feed(partial.substr(0, nl));
    if (!run.reached) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  run.killed = ::waitpid(pid, &status, WNOHANG) == 0;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  run.lines = LinesOf(log);  // each line is flushed as it is logged: all it wrote before it died
  return run;
}

// The saved game named by a log line after `what` ("Game saved:", "Saved game loaded:").
std::optional<std::string> SaveIn(const std::string& line, const char* what) {
  static const std::regex fields(R"(: (day (\d+) money \d+ water \d+ items \d+))");
  std::smatch m;
  if (line.find(what) == std::string::npos || !std::regex_search(line, m, fields)) return std::nullopt;
  return m[1].str();
}

int DayOf(const std::string& save) { return std::stoi(save.substr(4)); }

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

std::vector<std::string> SavesIn(const std::vector<std::string>& lines, const char* what) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (auto s = SaveIn(line, what)) out.push_back(*s);
  return out;
}

// "day N money M " of a night begun after the last logged save (the new day is saved
// with it as it begins), or a text no save starts with.
std::string UnloggedDaySave(const std::vector<std::string>& lines) {
  static const std::regex begins(R"(Night of day (\d+) begins with money (\d+))");
  std::string day = "-";
  for (const std::string& line : lines) {
    std::smatch m;
    if (std::regex_search(line, m, begins)) day = "day " + m[1].str() + " money " + m[2].str() + " ";
    if (SaveIn(line, "Game saved:")) day = "-";
  }
  return day;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Kills the game at each moment in turn (a random few log lines in), and after each
// kill checks that the next start loads the last save written, whole, or the one
// before it: never a mix, never an older one. `saves` gathers every save logged.
// `kills` counts those that landed while the game ran.
void KillAtMoments(const fs::path& save, const std::vector<std::string>& args, const std::vector<Moment>& moments,
                   int rounds, std::uint32_t seed, std::vector<std::string>& saves, int& kills) {
  std::mt19937 rng(seed);
  int unlogged = 0;
  for (int round = 0; round < rounds; ++round) {
    Moment moment = moments[static_cast<std::size_t>(round) % moments.size()];
    moment.extra = std::uniform_int_distribution<int>(0, 3)(rng);
    SCOPED_TRACE(::testing::Message() << "round " << round << ": killed at " << moment.name << " + " << moment.extra
                                      << " lines");
    const KilledRun run = RunUntil(args, save.parent_path() / "game.log", moment);
    EXPECT_TRUE(run.reached) << "the game never logged the moment";
    kills += run.killed ? 1 : 0;
    for (const std::string& s : SavesIn(run.lines, "Game saved:")) saves.push_back(s);
    const nlohmann::json stored = SavedGame(save);
    ASSERT_FALSE(stored.is_null()) << "the store is whole JSON after the kill";
    for (const auto& e : fs::directory_iterator(save))
      EXPECT_FALSE(e.path().filename().string().find(".bad") == std::string::npos &&
                   e.path().filename().string() != "prefs.json" && e.path().extension() == ".json")
          << "no stray store file " << e.path();
    // The next start loads what was saved last, or the save before it.
    const GameResult next = RunGame({"--headless", "--scene", "Gameplay", "--data-dir", save.string(), "--frames", "2"});
    ASSERT_EQ(next.exitCode, 0) << next.output;
    const std::vector<std::string> loaded = SavesIn(Lines(next.output), "Saved game loaded:");
    if (saves.empty()) {
      EXPECT_TRUE(loaded.empty()) << "nothing was saved yet: a new game\n" << next.output;
    } else {
      ASSERT_EQ(loaded.size(), 1u) << next.output;
      const bool last = loaded[0] == saves.back(), before = saves.size() >= 2 && loaded[0] == saves[saves.size() - 2];
      // Killed between the new day's save and its log line: that save, whole - the day and
      // money the night began with.
      const bool notLogged = !last && !before && loaded[0].starts_with(UnloggedDaySave(run.lines));
      unlogged += notLogged ? 1 : 0;
      EXPECT_TRUE(last || before || notLogged) << "loaded " << loaded[0] << ", last saved " << saves.back();
      if (notLogged) saves.push_back(loaded[0]);
    }
    // That start saved again as it quit: the same game, at the night's start.
    for (const std::string& s : SavesIn(Lines(next.output), "Game saved:")) saves.push_back(s);
  }
  if (unlogged) std::printf("%d kills fell between a save's write and its log line\n", unlogged);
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
  const std::vector<std::string> args{"--headless", "--scene", "Gameplay", "--data-dir", save.string(),
                                      "--input", DayTurningScript(dir).string()};
  // While the game loads, early in the night, as the night ends, and as the new day is saved.
  const std::regex ends(R"(Night of day \d+ ends)");
  const std::vector<Moment> moments{
      {"the start's load", {std::regex("Scene 'Gameplay' loading")}},
      {"the night's start", {std::regex(R"(Night of day \d+ begins)")}},
      {"the night's end", {ends}},
      {"the new day's save", {ends, std::regex("Game saved:")}},
  };
  std::vector<std::string> saves;
  int kills = 0;
  KillAtMoments(save, args, moments, 12, 2026, saves, kills);
  EXPECT_EQ(kills, 12) << "every kill lands while the game runs";
  ASSERT_FALSE(saves.empty());
  EXPECT_GE(DayOf(saves.back()), 3) << "days turned over and were saved between kills";
  std::printf("%d kills, last saved %s, none lost\n", kills, saves.back().c_str());
}

// Menu to night, night to report, report to the next day and back to the menu, each
// killed at a few points inside the change.
TEST(KillE2E, KilledInTheMiddleOfASceneChangeTheNextStartLoadsTheLastSaveOrTheOneBefore) {
  TempDir dir("faults-kill-scenes");
  const fs::path save = dir / "save";
  fs::create_directories(save);
  // From the menu into the night; every report left by its button; before the next
  // night would end, the pause panel's "Menu Utama" (which saves first) and in again.
  const fs::path script = dir / "scenes.txt";
  {
    std::ofstream out(script);
    constexpr int kCycle = 19000;  // a night, 20:00 to the faint at 05:00, is some 16,900 frames
    out << "30 click ButtonMulai\n";
    for (int at = 0; at < 4 * kCycle; at += kCycle) {
      for (int f = at + 600; f < at + kCycle - 400; f += 90) out << f << " click ButtonLanjut\n";
      out << at + kCycle - 300 << " key Escape down\n" << at + kCycle - 299 << " key Escape up\n";
      out << at + kCycle - 290 << " click ButtonMenuUtama\n" << at + kCycle << " click ButtonMulai\n";
    }
  }
  const std::vector<std::string> args{"--headless", "--scene", "MainMenu", "--data-dir", save.string(),
                                      "--input", script.string()};
  const std::regex toNight("Scene 'Gameplay' loading"), ends(R"(Night of day \d+ ends)"),
      begins(R"(Night of day \d+ begins)"), pause("Panel open: PanelPause"), toMenu("Scene 'MainMenu' loading");
  const std::vector<Moment> moments{
      {"menu to night", {toNight}},
      {"night to report", {ends}},
      {"report to next day", {ends, begins}},
      {"back to the menu, saving", {ends, pause}},
      {"back to the menu, loading", {ends, pause, toMenu}},
  };
  std::vector<std::string> saves;
  int kills = 0;
  KillAtMoments(save, args, moments, 15, 23, saves, kills);
  EXPECT_EQ(kills, 15) << "every kill lands while the game runs";
  ASSERT_FALSE(saves.empty());
  EXPECT_GE(DayOf(saves.back()), 4) << "days turned over and were saved between kills";
  std::printf("%d kills in scene changes, last saved %s, none lost\n", kills, saves.back().c_str());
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
