// jagamalam_bot: plays the real game headless for a number of nights and prints,
// per day, the money and the verdicts the bot saw.
//   jagamalam_bot [--nights N] [--seed N] [--strategy tools|blind|answers] [--random] [--check]
//                 [--data-dir DIR] [--log-file FILE]
// --random: random choices now and then (the soak); --check: the game's invariants
// after every frame, and the process's resident memory after every night. [--log-file FILE]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "BotGame.h"
#include "BotInvariants.h"
#include "BotPlayer.h"
#include "platform/core/Log.h"

namespace {

struct Args {
  int nights = 7;
  std::uint64_t seed = 1;
  jm::bot::Strategy strategy = jm::bot::Strategy::Tools;
  bool random = false;
  bool check = false;
  std::string dataDir;
  std::string logFile;
};

// An option that takes a value consumes the next argument whatever it looks like; as the last
// argument it matches no branch and fails like an unknown option. When an option is repeated, the
// last one wins.
bool Parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--nights" && hasValue) a.nights = std::atoi(argv[++i]);
    else if (arg == "--seed" && hasValue) a.seed = std::strtoull(argv[++i], nullptr, 10);
    else if (arg == "--strategy" && hasValue) {
      const auto s = jm::bot::ParseStrategy(argv[++i]);
      if (!s) return false;
      a.strategy = *s;
    } else if (arg == "--random") a.random = true;
    else if (arg == "--check") a.check = true;
    else if (arg == "--data-dir" && hasValue) a.dataDir = argv[++i];
    else if (arg == "--log-file" && hasValue) a.logFile = argv[++i];
    else return false;
  }
  // atoi gives 0 for text that is not a number, so "--nights --check" is refused here too.
  return a.nights > 0;
}

// Resident memory in MiB, from /proc.
double ResidentMiB() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, resident = 0;
  // statm counts in pages, total size first and resident second: 25600 resident pages of 4096
  // bytes make 100 MiB. A file that cannot be opened or read gives 0.
  const int n = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return n == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

}  // namespace

// Exits with 2 for bad arguments or a log file that cannot be opened, with 1 when the game does
// not start, a night fails or an invariant was broken, and with 0 otherwise.
int main(int argc, char** argv) {
  Args args;
  if (!Parse(argc, argv, args)) {
    std::fprintf(stderr,
                 "usage: jagamalam_bot [--nights N] [--seed N] [--strategy tools|blind|answers] [--random] "
                 "[--check] [--data-dir DIR] [--log-file FILE]\n");
    return 2;
  }
  namespace fs = std::filesystem;
  // The default name depends on the seed alone, so runs side by side need different seeds or a
  // --data-dir of their own.
  const fs::path dir = args.dataDir.empty()
                           ? fs::temp_directory_path() / ("jagamalam-bot-" + std::to_string(args.seed))
                           : fs::path(args.dataDir);
  // Only the default directory is wiped, so that no earlier run's files carry over into this one.
  // A directory given by the caller keeps what it holds.
  if (args.dataDir.empty()) fs::remove_all(dir);
  fs::create_directories(dir);
  // Keeps log lines from mixing with the table on a terminal; --log-file is the way to see them.
  jm::platform::Log::SetStderrEnabled(false);
  if (!args.logFile.empty() && !jm::platform::Log::OpenFile(args.logFile)) {
    std::fprintf(stderr, "jagamalam_bot: cannot open the log file '%s'\n", args.logFile.c_str());
    return 2;
  }

  jm::bot::BotGame game({dir, args.seed});
  if (!game.ok()) {
    std::fprintf(stderr, "jagamalam_bot: the game did not start\n");
    return 1;
  }
  jm::bot::BotOptions options;
  options.strategy = args.strategy;
  options.randomChoices = args.random;
  // The same seed feeds the game and the bot's random choices, so one number sets both.
  options.choiceSeed = args.seed;
  jm::bot::BotPlayer bot(game, options);
  std::unique_ptr<jm::bot::BotInvariants> invariants;
  if (args.check) {
    invariants = std::make_unique<jm::bot::BotInvariants>();
    // The callback refers to the local `invariants`, which therefore has to stay alive as long as
    // the bot plays.
    bot.onFrame = [&] { invariants->Check(); };
  }
  std::printf("strategy %s, seed %llu\n", jm::bot::StrategyName(args.strategy),
              static_cast<unsigned long long>(args.seed));
  std::printf("%4s %10s %10s %6s %6s %9s %7s %s\n", "day", "start", "end", "right", "wrong", "accuracy", "events",
              "bought");
  int right = 0, wrong = 0, toolRight = 0, toolJudged = 0, events = 0, stopped = 0, pigs = 0, pigsAway = 0;
  for (int n = 0; n < args.nights; ++n) {
    jm::bot::NightSeen seen;
    // The result is looked at only after the row is printed and the totals are added, so a night
    // that failed still shows how far it got.
    const bool ok = bot.PlayNight(seen);
    std::string bought;
    for (const auto& b : seen.bought) bought += (bought.empty() ? "" : ", ") + b;
    // Can be 0 on a night without verdicts; the accuracy is then printed as 0.0 instead of
    // dividing by it.
    const int judged = seen.right + seen.wrong;
    const std::string stoppedOf = std::to_string(seen.eventsStopped) + "/" + std::to_string(seen.events);
    std::printf("%4d %10d %10d %6d %6d %8.1f%% %7s %s%s", seen.day, seen.moneyAtStart, seen.moneyAtReport, seen.right,
                seen.wrong, judged ? 100.0 * seen.right / judged : 0.0, stoppedOf.c_str(), bought.c_str(),
                seen.slept ? "" : " (fainted)");
    if (invariants) std::printf("  [frames %llu, RSS %.1f MiB]", static_cast<unsigned long long>(bot.frames()), ResidentMiB());
    std::printf("\n");
    // Output to a pipe or file is buffered in blocks; the flush makes each night appear as soon as
    // it ends.
    std::fflush(stdout);
    right += seen.right;
    wrong += seen.wrong;
    toolRight += seen.rightWithBothTools;
    toolJudged += seen.judgedWithBothTools;
    events += seen.events, stopped += seen.eventsStopped, pigs += seen.pigs, pigsAway += seen.pigsSentAway;
    // The first failed night ends the run, without the summary below.
    if (!ok) {
      std::printf("stopped: %s\n", bot.failure().c_str());
      return 1;
    }
  }
  // Accuracy is taken over all verdicts, not averaged over nights: 1 of 1 and then 1 of 3 give 2
  // of 4, 50%, not 66.7%.
  std::printf("all nights: %d right, %d wrong, accuracy %.1f%%", right, wrong,
              right + wrong ? 100.0 * right / (right + wrong) : 0.0);
  // Left out when no visitor was judged with both tools, which also avoids a division by zero.
  if (toolJudged) std::printf("; with both tools %.1f%% of %d", 100.0 * toolRight / toolJudged, toolJudged);
  std::printf("; night events stopped %d of %d (pig demon %d of %d); %llu frames\n", stopped, events, pigsAway, pigs,
              static_cast<unsigned long long>(bot.frames()));
  if (invariants) {
    std::printf("invariants checked on %llu frames, %lld bookings: %zu broken\n",
                static_cast<unsigned long long>(invariants->framesChecked()),
                static_cast<long long>(invariants->bookings()), invariants->failures().size());
    for (const std::string& f : invariants->failures()) std::printf("  %s\n", f.c_str());
    // Broken invariants fail the run even though all the nights were played, so a script can rely
    // on the exit code alone.
    if (!invariants->failures().empty()) return 1;
  }
  return 0;
}
