// The bare main loop: N objects with an empty tick, one repeating routine and
// ten looping tweens, at a fixed step. Reports microseconds per frame.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenService.h"

using namespace jm::platform;

namespace {
class Ticker : public Component {
 public:
  void Tick(float dt) override { sum += dt; }
  float sum = 0;
};
class Pulse : public Component {
 public:
  int ticks = 0;
  void OnFirstFrame() override { StartRoutine(Loop()); }
  Routine Loop() {
    for (;;) {
      co_await Wait(0.5);
      ++ticks;
    }
  }
};
}  // namespace

static void BM_BareLoop(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  EngineConfig cfg;
  cfg.seed = 1;
  Engine engine(cfg);
  Scene& scene = engine.scene();
  for (int i = 0; i < state.range(0); ++i) scene.CreateObject("Ticker").AddComponent<Ticker>();
  scene.CreateObject("Pulse").AddComponent<Pulse>();
  for (int i = 0; i < 10; ++i) {
    SceneObject& o = scene.CreateObject("Tweened");
    TweenService::Of(engine).LocalMove(o, Vec3(0, 1, 0), 1.0).SetLoops(-1, LoopType::PingPong);
  }
  // The reported time per iteration is the cost of one frame.
  for (auto _ : state) engine.RunFrame();
}
BENCHMARK(BM_BareLoop)->Arg(10)->Arg(100)->Arg(1000);

BENCHMARK_MAIN();
