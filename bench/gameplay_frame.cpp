// The game's own frame at 1280x720 on this machine's GL, offscreen: the
// "Gameplay" house at night with the game's services, as
// `jagamalam --offscreen` runs it, from 20:00 while the first visitors come.
// Prints ms per frame (the median of five rounds, GL's queued work included),
// CPU time of all threads, draw calls and how often the shadow map is redrawn;
// then the same with the HUD and the dialog panel open over the house; and
// the ratio to one flat full-screen layer, measured in the same run before and
// after (the machine is shared: a ratio of one run, never absolute figures).
// Knobs: JM_BENCH_NO_SHADOWS=1; JM_BENCH_SCALE=S draws the world at S of the
// window's size (0.1-2; the interface stays whole), which tells the per-pixel
// cost from the rest.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "BenchSupport.h"
#include "FlatLayer.h"
#include "app/Backends.h"
#include "app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/Gl.h"
#include "platform/ui/UiService.h"
#include "platform/ui/gl/GlUiDrawer.h"
#include "shift/GameManager.h"
#include "ui/CanvasManager.h"

using namespace jm;
using namespace jm::platform;

int main(int argc, char** argv) {
  Log::SetStderrEnabled(false);
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 120;
  const bench::FrameTiming flatBefore = bench::FlatLayerFrame(frames);
  bench::GameBench game("gameplay");
  double gameplayMs = 0, gameplayCpuMs = 0;
  if (!game.ok()) return 1;
  {
    Engine engine(game.config);
    engine.SetSceneRegistry(&game.registry);
    CommandLine cl;
    cl.offscreen = true;
    if (InstallBackends(engine, cl) != 0 || !engine.LoadScene("Gameplay")) {
      std::fprintf(stderr, "bench_gameplay_frame: the game did not start offscreen (no GL?)\n");
      return 1;
    }
    Renderer* renderer = engine.GetService<Renderer>();
    if (!renderer || !renderer->drawsPixels()) {
      std::fprintf(stderr, "bench_gameplay_frame: no GL renderer\n");
      return 1;
    }
    if (std::getenv("JM_BENCH_NO_SHADOWS")) renderer->settings().shadows = false;
    const char* scale = std::getenv("JM_BENCH_SCALE");
    int redraws = 0, staticRedraws = 0, maxDraws = 0;
    auto frame = [&] {
      if (scale) renderer->SetRenderScale(static_cast<float>(std::atof(scale)));  // over the settings' own
      engine.RunFrame();
      glFinish();
      redraws += renderer->stats().shadowDraws > 0;
      staticRedraws += renderer->stats().shadowDraws > 0 && !renderer->lastFrame().shadowStaticUnchanged;
      maxDraws = std::max(maxDraws, renderer->stats().drawCalls);
    };
    for (int i = 0; i < 60; ++i) frame();  // shaders, uploads and batches
    redraws = staticRedraws = 0;
    const bench::FrameTiming t = bench::MedianOfFiveRounds(frames, frame);
    const RenderStats& s = renderer->stats();
    gameplayMs = t.wallMs;
    gameplayCpuMs = t.cpuMs;
    std::printf("gameplay %dx%d offscreen (the world at %dx%d), median of 5 rounds of %d frames\n",
                renderer->lastFrame().screenWidth, renderer->lastFrame().screenHeight, renderer->lastFrame().sceneWidth,
                renderer->lastFrame().sceneHeight, frames);
    std::printf("frame: %7.3f ms (cpu %7.3f ms, all threads)\n", t.wallMs, t.cpuMs);
    std::printf("draw calls: %d last frame, %d at most; %d static batches, %d lights\n", s.drawCalls, maxDraws,
                s.staticBatches, s.lights);
    std::printf("shadow map redrawn in %.0f%% of frames, its static casters in %.0f%%\n", 100.0 * redraws / (5 * frames),
                100.0 * staticRedraws / (5 * frames));
    // The same frame with the HUD and a panel open over it: the dialog, whose
    // light background keeps the house in view.
    if (GameManager* gm = GameManager::Instance; gm && gm->canvasManager) gm->canvasManager->SetPanelDialog(true);
    for (int i = 0; i < 30; ++i) frame();  // the panel has grown
    maxDraws = 0;
    const bench::FrameTiming p = bench::MedianOfFiveRounds(frames, frame);
    const auto* ui = engine.GetService<UiService>();
    const auto* uiGl = ui ? dynamic_cast<const GlUiDrawer*>(ui->drawer()) : nullptr;
    std::printf("with the dialog open: %7.3f ms (cpu %7.3f ms), %.2fx the frame without it; %d draw calls, %d of them the interface's\n",
                p.wallMs, p.cpuMs, p.wallMs / t.wallMs, renderer->stats().drawCalls + (uiGl ? uiGl->lastDrawCalls() : 0),
                uiGl ? uiGl->lastDrawCalls() : 0);
    engine.Shutdown();
  }
  const bench::FrameTiming flatAfter = bench::FlatLayerFrame(frames);
  const double flatMs = (flatBefore.wallMs + flatAfter.wallMs) / 2, flatCpu = (flatBefore.cpuMs + flatAfter.cpuMs) / 2;
  std::printf("one flat layer: %7.3f ms (cpu %7.3f ms); gameplay frame %.2fx it (target <= 3x), cpu %.2fx\n", flatMs,
              flatCpu, gameplayMs / flatMs, gameplayCpuMs / flatCpu);
  return 0;
}
