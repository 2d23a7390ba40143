#pragma once
// What the benchmarks share: frame timing robust to this machine's noisy
// neighbours, and a throwaway data folder for runs of the real game.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/store/DataFolder.h"

namespace jm::bench {

struct FrameTiming {
  double wallMs = 0;  // per frame
  double cpuMs = 0;   // per frame, all threads (a driver's included)
};

// Runs `frame` in five rounds of `frames` and gives the median round.
template <typename Frame>
FrameTiming MedianOfFiveRounds(int frames, Frame&& frame) {
  std::vector<double> wall, cpu;
  for (int round = 0; round < 5; ++round) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    for (int i = 0; i < frames; ++i) frame();
    cpu.push_back(static_cast<double>(std::clock() - c0) * 1000 / CLOCKS_PER_SEC / frames);
    wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() * 1000 / frames);
  }
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  return {wall[2], cpu[2]};
}

// A fresh data folder under /tmp for the game's store, removed at the end,
// with the game's scenes registered and the engine set as the game runs it
// at a fixed 1/60 s.
class GameBench {
 public:
  explicit GameBench(const char* name) {
    std::string pattern = std::string("/tmp/jm-bench-") + name + "-XXXXXX";
    folder_.assign(pattern.begin(), pattern.end());
    folder_.push_back('\0');
    ok_ = ::mkdtemp(folder_.data()) != nullptr;
    if (ok_) platform::DataFolder::Set(folder_.data());
    RegisterScenes(registry);
    config.seed = 1;
    config.fixedFrameDt = 1.0 / 60.0;
  }
  ~GameBench() {
    if (ok_) std::filesystem::remove_all(folder_.data());
  }
  GameBench(const GameBench&) = delete;
  GameBench& operator=(const GameBench&) = delete;
  bool ok() const { return ok_; }

  platform::SceneRegistry registry;
  platform::EngineConfig config;

 private:
  std::vector<char> folder_;
  bool ok_ = false;
};

}  // namespace jm::bench
