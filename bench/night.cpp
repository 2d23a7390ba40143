// A whole night of "Gameplay" headless at 1/60 s: from 20:00 to the faint.
// Visitors come, walk to the counter and are judged through the dialog's
// buttons by the rule a player with the thermometer and pulse meter would use.
// Prints frames, visitors, wall time, microseconds per frame and peak resident memory.
// Runs with the headless game's own services, as `jagamalam --headless` does.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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

long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// The verdict button for the visitor's readings.
const char* VerdictButton(const NpcData& d) {
  if (d.npcPulse == 0 || d.npcTemperature < 30 || d.npcTemperature > 43) return "ButtonKuburan";
  if (d.npcPulse >= 100 || d.npcPulse < 60 || d.npcTemperature > 38 || d.npcTemperature < 35) return "ButtonRuqyah";
  return "ButtonUsir";
}

// One step of the scripted player: open the dialog of a waiting visitor, ask
// its first question, then give the verdict, a frame apart as clicks would be.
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
      case 2: ui_.ClickByName("ButtonQuestion0") || ui_.ClickByName("ButtonQuestion1") ||
                  ui_.ClickByName("ButtonQuestion2") || ui_.ClickByName("ButtonQuestion3");
        break;
      case 3: ui_.ClickByName("ButtonPutuskan"); break;
      default:
        judged += ui_.ClickByName(VerdictButton(npc->npcData));
        step_ = 0;
    }
  }

 private:
  UiService& ui_;
  int step_ = 0;
};

}  // namespace

int main() {
  Log::SetStderrEnabled(false);
  bench::GameBench game("night");
  if (!game.ok()) return 1;
  long frames = 0;
  double seconds = 0;
  bool fainted = false;
  int visitors = 0;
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
    const auto start = std::chrono::steady_clock::now();
    // The night ends at the faint, about 16,800 frames in; the cap guards a broken clock.
    while (frames < 30000) {
      engine.RunFrame();
      ++frames;
      player.Step();
      const GameManager* gm = GameManager::Instance;
      if (gm && gm->timeManager && gm->timeManager->isDayEnd) {
        fainted = gm->resultData.feeCost >= GameManager::kFaintFee;
        break;
      }
    }
    visitors = player.judged;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine.Shutdown();
  }
  std::printf("night: %s after %ld frames\n", fainted ? "fainted" : "did NOT faint", frames);
  std::printf("visitors judged: %d\n", visitors);
  std::printf("wall time: %.4f s\n", seconds);
  std::printf("per frame: %.3f us\n", seconds * 1e6 / static_cast<double>(frames));
  std::printf("peak RSS (VmHWM): %.1f MB\n", static_cast<double>(PeakRssKb()) / 1024.0);
  return fainted ? 0 : 1;
}
