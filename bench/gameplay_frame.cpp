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
// cost from the rest; JM_BENCH_OFF=part,part... leaves parts of the frame out
// (interface, sky, reflection, outlines, particles, shadows), so what each
// costs is the difference (best with LP_NUM_THREADS=1); JM_BENCH_VIEW=NAME
// looks from one of --camera's fixed views (well, gate, ...) instead.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "CountedFrames.h"
#include "FlatLayer.h"
#include "app/Backends.h"
#include "app/CommandLine.h"
#include "content/VisitorLookCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"
#include "platform/render/Renderer.h"
#include "platform/render/WaterReflection.h"
#include "platform/render/gl/Gl.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiService.h"
#include "platform/ui/gl/GlUiDrawer.h"
#include "shift/GameManager.h"
#include "ui/CanvasManager.h"

using namespace jm;
using namespace jm::platform;

namespace {

// JM_BENCH_OFF names `part`.
bool Off(const char* part) {
  const char* off = std::getenv("JM_BENCH_OFF");
  if (!off) return false;
  const std::string list = std::string(",") + off + ",";
  return list.find(std::string(",") + part + ",") != std::string::npos;
}

struct NoInterface : UiDrawer {
  void Draw(const UiDrawList&, GlyphAtlas&, Vec2, const Mat4&) override {}
};

template <typename T>
void SwitchOff() {
  const std::vector<T*> on = RenderList<T>::Items();  // switching off takes them out of the list
  for (T* c : on) c->SetEnabled(false);
}

// Leaves out what JM_BENCH_OFF names, every frame (the game may add more).
void LeaveOut(Renderer& renderer, UiService* ui, NoInterface& none) {
  if (Off("interface") && ui) ui->SetDrawer(&none);
  if (Off("sky")) renderer.settings().sky = nullptr;
  if (Off("shadows")) renderer.settings().shadows = false;
  if (Off("reflection")) SwitchOff<WaterReflection>();
  if (Off("outlines")) SwitchOff<Outline>();
  if (Off("particles")) SwitchOff<ParticleSystem>();
}

void PrintPasses(const RenderFrame& f) {
  std::printf("passes:");
  for (const ViewPass& p : f.passes)
    std::printf(" [%s %dx%d: %zu opaque, %zu transparent%s]", p.target ? (p.mirrored ? "reflection" : "texture") : "view",
                p.width, p.height, p.opaque.size(), p.transparent.size(), p.drawSky ? ", sky" : "");
  std::printf("\n");
}

// How much of the window the interface's quads cover, each counted (so 100%
// is one full-screen layer's worth of blended pixels).
void PrintInterface(UiService* ui, const Renderer& renderer) {
  if (!ui) return;
  const UiDrawList& list = ui->BuildDrawList();
  double area = 0;
  for (const UiBatch& b : list.batches)
    for (std::uint32_t i = b.firstIndex; !b.world && i + 5 < b.firstIndex + b.indexCount; i += 6) {
      const UiVertex* v = &list.vertices[list.indices[i]];
      const Vec2 size = glm::abs(v[2].position - v[0].position);
      area += static_cast<double>(size.x) * size.y;
    }
  const double screen = static_cast<double>(renderer.lastFrame().screenWidth) * renderer.lastFrame().screenHeight;
  std::printf("interface: %zu batches, %zu quads covering %.0f%% of the window\n", list.batches.size(),
              list.vertices.size() / 4, 100 * area / std::max(screen, 1.0));
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetStderrEnabled(false);
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 120;
  const bench::FrameTiming flatBefore = bench::FlatLayerFrame(frames);
  bench::GameBench game("gameplay");
  if (const char* view = std::getenv("JM_BENCH_VIEW")) VisitorLookCamera::requestedView = view;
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
    NoInterface noInterface;
    auto* uiService = engine.GetService<UiService>();
    auto frame = [&] {
      LeaveOut(*renderer, uiService, noInterface);
      if (scale) renderer->SetRenderScale(static_cast<float>(std::atof(scale)));  // over the settings' own
      engine.RunFrame();
      glFinish();
      redraws += renderer->stats().shadowDraws > 0;
      staticRedraws += renderer->stats().shadowDraws > 0 && !renderer->lastFrame().shadowStaticUnchanged;
      maxDraws = std::max(maxDraws, renderer->stats().drawCalls);
    };
    for (int i = 0; i < 60; ++i) frame();  // shaders, uploads and batches
    redraws = staticRedraws = 0;
    bench::FrameTiming t;
    {
      bench::CountedFrames counted("gameplay");
      t = bench::MedianOfFiveRounds(frames, frame);
    }
    const RenderStats& s = renderer->stats();
    gameplayMs = t.wallMs;
    gameplayCpuMs = t.cpuMs;
    std::printf("gameplay %dx%d offscreen (the world at %dx%d), median of 5 rounds of %d frames\n",
                renderer->lastFrame().screenWidth, renderer->lastFrame().screenHeight, renderer->lastFrame().sceneWidth,
                renderer->lastFrame().sceneHeight, frames);
    std::printf("frame: %7.3f ms (cpu %7.3f ms, all threads)\n", t.wallMs, t.cpuMs);
    std::printf("draw calls: %d last frame, %d at most; %d static batches, %d lights\n", s.drawCalls, maxDraws,
                s.staticBatches, s.lights);
    PrintPasses(renderer->lastFrame());
    PrintInterface(uiService, *renderer);
    std::printf("shadow map redrawn in %.0f%% of frames, its static casters in %.0f%%\n", 100.0 * redraws / (5 * frames),
                100.0 * staticRedraws / (5 * frames));
    // The same frame with the HUD and a panel open over it: the dialog, whose
    // light background keeps the house in view.
    if (GameManager* gm = GameManager::Instance; gm && gm->canvasManager) gm->canvasManager->SetPanelDialog(true);
    for (int i = 0; i < 30; ++i) frame();  // the panel has grown
    maxDraws = 0;
    bench::FrameTiming p;
    {
      bench::CountedFrames counted("dialog");
      p = bench::MedianOfFiveRounds(frames, frame);
    }
    PrintInterface(uiService, *renderer);
    const auto* ui = uiService;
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
