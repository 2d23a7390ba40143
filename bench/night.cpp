// A whole night of "Gameplay" headless at 1/60 s: from 20:00 to the faint.
// Visitors come, walk to the counter and are judged through the dialog's
// buttons by the rule a player with the thermometer and pulse meter would use.
// Prints frames, visitors, wall and CPU time, microseconds per frame, peak
// resident memory, the allocations made by the frames (how many frames made
// any: a frame where nothing new happens makes none) and how many interface
// layout passes ran. Runs with the headless game's own services, as
// `jagamalam --headless` does. `--nights N` plays N nights in one process
// (each from a fresh "Gameplay" with the saved game carried over) and prints
// the resident memory after every 10th, and the second night's allocations
// (a warm process) apart from the first's. The first night's allocating frames
// that logged nothing are listed; `--allocating-frames` lists every
// allocating frame with its first log line, and `--stacks quiet|all` prints
// the call stack of each allocation in those frames (`addr2line -Cfipe` turns
// the `(+0x...)` offsets of a build with debug lines into places).
#include <execinfo.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "app/Backends.h"
#include "app/CommandLine.h"
#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "shift/GameManager.h"
#include "shift/TimeManager.h"
#include "ui/CanvasManager.h"
#include "platform/ui/UiService.h"

using namespace jm;
using namespace jm::platform;

namespace {

// The verdict button for the visitor's readings.
const char* VerdictButton(const NpcData& d) {
  if (d.npcPulse == 0 || d.npcTemperature < 30 || d.npcTemperature > 43) return "ButtonKuburan";
  if (d.npcPulse >= 100 || d.npcPulse < 60 || d.npcTemperature > 38 || d.npcTemperature < 35) return "ButtonRuqyah";
  return "ButtonUsir";
}

// One step of the scripted player: open the dialog of a waiting visitor, ask
// its first question, go back to the dialog, then give the verdict, a frame
// apart as clicks would be.
class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(UiService& ui) : ui_(ui) {}
  int judged = 0;

  void Step() {
    const NpcManager* npcs = NpcManager::Instance;
    const GameManager* gm = GameManager::Instance;
    NpcController* npc = npcs ? npcs->npcCurrent.get() : nullptr;
    if (!npc || !gm || npc->npcData.npcState != NpcState::Waiting || npc->judged()) {
      step_ = 0;
      return;
    }
    switch (step_++) {
      case 0: gm->canvasManager->SetPanelDialog(true); break;
      case 1: ui_.ClickByName("ButtonTanya"); break;
      case 2:  // the first question on show, as a player would see it
        for (const char* q : {"ButtonQuestion0", "ButtonQuestion1", "ButtonQuestion2", "ButtonQuestion3"})
          if (ui_.LocateByName(q) && ui_.ClickByName(q)) break;
        break;
      case 3: ui_.ClickByName("ButtonKembali"); break;  // the questions cover the dialog's own buttons
      case 4: ui_.ClickByName("ButtonPutuskan"); break;
      default:
        judged += ui_.ClickByName(VerdictButton(npc->npcData));
        step_ = 0;
    }
  }

 private:
  UiService& ui_;
  int step_ = 0;
};

struct AllocatingFrame {
  long frame = 0;
  std::uint64_t allocations = 0;
  std::string firstLine;  // empty: the frame logged nothing
};

// Plays one night to its end; false when the clock never ended it.
struct NightResult {
  long frames = 0;
  bool ended = false, fainted = false;
  std::uint64_t allocations = 0;
  std::vector<AllocatingFrame> allocating;
  // Of those, the frames that logged nothing: nothing new happened in them
  // (no visitor, verdict, notice, clock step, panel or saved game).
  long quiet() const {
    return static_cast<long>(std::count_if(allocating.begin(), allocating.end(),
                                           [](const AllocatingFrame& f) { return f.firstLine.empty(); }));
  }
};

// Counts the log lines written and keeps the first of the current frame: a
// frame that logs something had something new happen.
class LogLines {
 public:
  LogLines()
      : id_(Log::AddSink([this](LogLevel, std::string_view line) {
          // Kept within the reserved room, so that keeping it allocates nothing.
          if (lines_++ == frameStart_) first_.assign(line.substr(0, std::min(line.size(), first_.capacity())));
        })) {
    first_.reserve(240);
  }
  ~LogLines() { Log::RemoveSink(id_); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  void StartFrame() {
    frameStart_ = lines_;
    first_.clear();
  }
  bool logged() const { return lines_ != frameStart_; }
  const std::string& first() const { return first_; }

 private:
  std::uint64_t lines_ = 0, frameStart_ = 0;
  std::string first_;
  int id_;
};

// The call stacks of the allocations in the current frame, printed when asked.
class StackTracer {
 public:
  enum class Mode { Off, Quiet, All };
  explicit StackTracer(Mode mode) : mode_(mode) {
    if (mode_ == Mode::Off) return;
    stacks_.resize(kMaxStacks);
    void* warm[1];
    ::backtrace(warm, 1);  // loads the unwinder now, not inside a frame
    self_ = this;
  }
  ~StackTracer() {
    bench::g_allocationHook = nullptr;
    self_ = nullptr;
  }
  StackTracer(const StackTracer&) = delete;
  StackTracer& operator=(const StackTracer&) = delete;

  void StartFrame() {
    count_ = 0;
    if (mode_ != Mode::Off) bench::g_allocationHook = &Record;
  }
  void EndFrame(long frame, bool logged) {
    bench::g_allocationHook = nullptr;
    if (count_ == 0 || (mode_ == Mode::Quiet && logged)) return;
    for (int i = 0; i < std::min(count_, kMaxStacks); ++i) {
      std::fprintf(stderr, "frame %ld allocation %d (%zu bytes):\n", frame, i + 1, stacks_[i].bytes);
      std::fflush(stderr);
      ::backtrace_symbols_fd(stacks_[i].pcs + 1, stacks_[i].depth - 1, STDERR_FILENO);
    }
  }

 private:
  static constexpr int kMaxStacks = 64, kDepth = 24;
  struct Stack {
    void* pcs[kDepth];
    int depth = 0;
    std::size_t bytes = 0;
  };
  static void Record(std::size_t bytes) {
    StackTracer* t = self_;
    if (!t || t->count_ >= kMaxStacks) {
      if (t) ++t->count_;
      return;
    }
    Stack& s = t->stacks_[t->count_++];
    s.depth = ::backtrace(s.pcs, kDepth);
    s.bytes = bytes;
  }
  static inline StackTracer* self_ = nullptr;
  Mode mode_;
  std::vector<Stack> stacks_;
  int count_ = 0;
};

NightResult PlayNight(Engine& engine, ScriptedPlayer& player, StackTracer& tracer) {
  NightResult r;
  r.allocating.reserve(4096);
  LogLines log;
  // A night ends at the faint, about 16,800 frames in; the cap guards a broken clock.
  while (r.frames < 30000) {
    log.StartFrame();
    tracer.StartFrame();
    const std::uint64_t before = bench::Allocations();
    engine.RunFrame();
    ++r.frames;
    player.Step();
    const std::uint64_t made = bench::Allocations() - before;
    tracer.EndFrame(r.frames, log.logged());
    r.allocations += made;
    if (made > 0) r.allocating.push_back({r.frames, made, log.logged() ? log.first() : std::string()});
    const GameManager* gm = GameManager::Instance;
    if (gm && gm->timeManager && gm->timeManager->isDayEnd) {
      r.ended = true;
      r.fainted = gm->resultData.feeCost >= GameManager::kFaintFee;
      break;
    }
  }
  return r;
}

void PrintAllocatingFrames(const NightResult& r, bool all) {
  std::printf("%s:", all ? "allocating frames" : "allocating frames that logged nothing");
  long shown = 0;
  for (const AllocatingFrame& f : r.allocating) {
    if (!all && !f.firstLine.empty()) continue;
    ++shown;
    if (all)
      std::printf("\n  frame %ld: %llu  %s", f.frame, static_cast<unsigned long long>(f.allocations),
                  f.firstLine.empty() ? "(logged nothing)" : f.firstLine.c_str());
    else
      std::printf(" %ld (%llu)", f.frame, static_cast<unsigned long long>(f.allocations));
  }
  std::printf("%s\n", shown ? "" : " none");
}

long StatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  const std::string k(key);
  for (std::string line; std::getline(status, line);)
    if (line.rfind(k, 0) == 0) return std::strtol(line.c_str() + k.size(), nullptr, 10);
  return -1;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  int nights = 1;
  bool listAll = false;
  StackTracer::Mode stacks = StackTracer::Mode::Off;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : "";
    if (arg == "--nights") nights = std::max(1, std::atoi(next));
    if (arg == "--allocating-frames") listAll = true;
    if (arg == "--stacks") stacks = std::string(next) == "all" ? StackTracer::Mode::All : StackTracer::Mode::Quiet;
  }
  Log::SetStderrEnabled(false);
  bench::GameBench game("night");
  if (!game.ok()) return 1;
  NightResult first, second;
  double seconds = 0, cpu = 0;
  int visitors = 0;
  std::uint64_t passes = 0;
  bool allEnded = true;
  {
    Engine engine(game.config);
    engine.SetSceneRegistry(&game.registry);
    // The same services as `jagamalam --headless`.
    CommandLine cl;
    cl.headless = true;
    if (InstallBackends(engine, cl) != 0) return 1;
    if (!engine.LoadScene("Gameplay")) return 1;
    UiService* ui = engine.GetService<UiService>();
    if (!ui) return 1;
    ScriptedPlayer player(*ui);
    StackTracer tracer(stacks);
    const std::uint64_t passesBefore = ui->layout().passes();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    first = PlayNight(engine, player, tracer);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu = CpuSeconds() - cpuStart;
    visitors = player.judged;
    passes = ui->layout().passes() - passesBefore;
    allEnded = first.ended;
    for (int n = 2; n <= nights; ++n) {
      if (GameManager* gm = GameManager::Instance) gm->NextDay();
      const NightResult r = PlayNight(engine, player, tracer);
      allEnded = allEnded && r.ended;
      if (n == 2) second = r;
      if (n % 10 == 0)
        std::printf("after night %d: RSS %.1f MB (peak %.1f MB), %ld frames, %llu allocations in %ld frames\n", n,
                    static_cast<double>(StatusKb("VmRSS:")) / 1024.0, static_cast<double>(StatusKb("VmHWM:")) / 1024.0,
                    r.frames, static_cast<unsigned long long>(r.allocations), static_cast<long>(r.allocating.size()));
    }
    engine.Shutdown();
  }
  const double frames = static_cast<double>(first.frames);
  std::printf("night: %s after %ld frames\n", first.fainted ? "fainted" : "did NOT faint", first.frames);
  std::printf("visitors judged: %d\n", visitors);
  std::printf("wall time: %.4f s (CPU %.4f s)\n", seconds, cpu);
  std::printf("per frame: %.3f us (CPU %.3f us)\n", seconds * 1e6 / frames, cpu * 1e6 / frames);
  std::printf("allocations: %llu in %ld of %ld frames (%.3f per frame); %ld of those frames logged nothing new\n",
              static_cast<unsigned long long>(first.allocations), static_cast<long>(first.allocating.size()),
              first.frames, static_cast<double>(first.allocations) / frames, first.quiet());
  PrintAllocatingFrames(first, listAll);
  // The second night starts from a warm process: what the first night made
  // once (pooled visitors, grown lists, glyphs) is there already.
  if (nights >= 2) {
    std::printf("second night: %llu allocations in %ld of %ld frames (%.3f per frame); %ld of those frames logged nothing new\n",
                static_cast<unsigned long long>(second.allocations), static_cast<long>(second.allocating.size()),
                second.frames, static_cast<double>(second.allocations) / static_cast<double>(std::max(second.frames, 1L)),
                second.quiet());
    PrintAllocatingFrames(second, listAll);
  }
  std::printf("allocations per frame: %.3f\n", static_cast<double>(first.allocations) / frames);
  std::printf("interface layout passes: %llu\n", static_cast<unsigned long long>(passes));
  std::printf("peak RSS (VmHWM): %.1f MB\n", static_cast<double>(StatusKb("VmHWM:")) / 1024.0);
  return first.fainted && allEnded ? 0 : 1;
}
