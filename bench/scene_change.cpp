// The main menu's frame cost and the scene change's longest frame, with the
// game's own services: headless (CPU only) or, with "offscreen", on this
// machine's GL at 1280x720 (uploads and shader builds of the new scene
// included). The change runs as a player starts it (the start button's
// LoadSceneBtn("Gameplay")), then back to the menu. "realtime" lets the
// navigation mesh build beside the loop as in play; without it the fixed
// step's frame waits for it, as tests and scripted runs do.
//   bench_scene_change [offscreen] [realtime] [frames]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "BenchSupport.h"
#include "app/Backends.h"
#include "app/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/Renderer.h"
#include "scenes/ASyncSceneLoader.h"

using namespace jm;
using namespace jm::platform;

namespace {

struct Change {
  double longestMs = 0, totalMs = 0;
  int frames = 0, longestAt = 0;
  std::string slow;  // frames over 8 ms: "frame:ms"
};

// Frames from the call until the loader is idle again and the new scene has run 30 frames.
template <typename Frame>
Change TimeChange(Engine& engine, const std::string& to, Frame&& frame) {
  Change c;
  ASyncSceneLoader::instance->LoadSceneBtn(to);
  int after = 0;
  while (after < 30 && c.frames < 2000) {
    const double ms = frame();
    ++c.frames;
    c.totalMs += ms;
    if (ms > 8) c.slow += fmt::format(" {}:{:.0f}", c.frames, ms);
    if (ms > c.longestMs) {
      c.longestMs = ms;
      c.longestAt = c.frames;
    }
    if (!ASyncSceneLoader::instance->loading() && engine.scene().name() == to) ++after;
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetStderrEnabled(false);
  bool offscreen = false, realtime = false;
  int frames = 300;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "offscreen")) offscreen = true;
    else if (!std::strcmp(argv[i], "realtime")) realtime = true;
    else frames = std::max(1, std::atoi(argv[i]));
  }
  bench::GameBench game("scene-change");
  if (!game.ok()) return 1;
  if (realtime) game.config.fixedFrameDt = 0;
  Engine engine(game.config);
  engine.SetSceneRegistry(&game.registry);
  CommandLine cl;
  cl.offscreen = offscreen;
  cl.headless = !offscreen;
  if (InstallBackends(engine, cl) != 0 || !engine.LoadScene("MainMenu")) {
    std::fprintf(stderr, "bench_scene_change: the game did not start\n");
    return 1;
  }
  // Real-time runs keep to 60 frames a second, as play does, so the mesh's
  // worker gets the time it has in play; the measured time is the frame's own.
  auto frame = [&] {
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrame(1.0 / 60.0);
    if (offscreen) glFinish();
    const auto end = std::chrono::steady_clock::now();
    if (realtime) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    return std::chrono::duration<double, std::milli>(end - start).count();
  };
  for (int i = 0; i < 60; ++i) frame();  // uploads and the first visitor
  const bench::FrameTiming menu = bench::MedianOfFiveRounds(frames, frame);
  std::printf("%s, %s step\n", offscreen ? "offscreen GL 1280x720" : "headless",
              realtime ? "real-time (mesh built beside the loop)" : "fixed (the next frame waits for the mesh)");
  std::printf("main menu frame: %7.3f ms (cpu %7.3f ms, all threads), median of 5 rounds of %d frames\n", menu.wallMs,
              menu.cpuMs, frames);
  for (const char* to : {"Gameplay", "MainMenu", "Gameplay"}) {
    const Change c = TimeChange(engine, to, frame);
    std::printf("to %-8s: longest frame %7.3f ms (frame %d of %d), all frames %8.1f ms; over 8 ms:%s\n", to,
                c.longestMs, c.longestAt, c.frames, c.totalMs, c.slow.empty() ? " none" : c.slow.c_str());
  }
  engine.Shutdown();
  return 0;
}
