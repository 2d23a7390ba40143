// A whole night of "Gameplay" headless at 1/60 s: from 20:00 to the faint.
// Prints frames, wall time, microseconds per frame and peak resident memory.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneRegistry.h"
#include "platform/store/DataFolder.h"
#include "shift/GameManager.h"
#include "shift/TimeManager.h"

using namespace jm;
using namespace jm::platform;

namespace {

long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

}  // namespace

int main() {
  Log::SetStderrEnabled(false);
  char folder[] = "/tmp/jm-bench-night-XXXXXX";
  if (!::mkdtemp(folder)) return 1;
  DataFolder::Set(folder);

  SceneRegistry registry;
  RegisterScenes(registry);
  EngineConfig cfg;
  cfg.seed = 1;
  cfg.fixedFrameDt = 1.0 / 60.0;
  long frames = 0;
  double seconds = 0;
  bool fainted = false;
  {
    Engine engine(cfg);
    engine.SetSceneRegistry(&registry);
    if (!engine.LoadScene("Gameplay")) return 1;
    const auto start = std::chrono::steady_clock::now();
    // The night ends at the faint, about 16,800 frames in; the cap guards a broken clock.
    while (frames < 30000) {
      engine.RunFrame();
      ++frames;
      const GameManager* gm = GameManager::Instance;
      if (gm && gm->resultData.feeCost >= GameManager::kFaintFee) {
        fainted = true;
        break;
      }
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine.Shutdown();
  }
  std::filesystem::remove_all(folder);
  std::printf("night: %s after %ld frames\n", fainted ? "fainted" : "did NOT faint", frames);
  std::printf("wall time: %.4f s\n", seconds);
  std::printf("per frame: %.3f us\n", seconds * 1e6 / static_cast<double>(frames));
  std::printf("peak RSS (VmHWM): %.1f MB\n", static_cast<double>(PeakRssKb()) / 1024.0);
  return fainted ? 0 : 1;
}
