#include "platform/core/Engine.h"

#include <cassert>
#include <chrono>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneRegistry.h"

namespace jm::platform {

namespace {
Engine* g_engine = nullptr;
}

Engine& Engine::Current() {
  assert(g_engine && "no engine is running");
  return *g_engine;
}
bool Engine::HasCurrent() { return g_engine != nullptr; }

Engine::Engine(EngineConfig config)
    : config_(config), routines_(clock_), scheduler_(clock_), previous_(g_engine) {
  g_engine = this;
  Time::SetClock(&clock_);
  RoutineRunner::SetCurrent(&routines_);
  Log::SetFrame(0);
  if (config_.seed)
    Random::Shared().Seed(*config_.seed);
  else
    Random::Shared().SeedFromClock();
  persistent_ = std::make_unique<Scene>("Persistent");
  scene_ = std::make_unique<Scene>("Empty");
}

Engine::~Engine() {
  // Scenes go first: their teardown hooks may still use the runner and services.
  scene_.reset();
  persistent_.reset();
  // Services go in reverse order: later ones (the renderer) may use earlier ones (the window's context).
  while (!services_.empty()) services_.pop_back();
  g_engine = previous_;
  Time::SetClock(previous_ ? &previous_->clock_ : nullptr);
  RoutineRunner::SetCurrent(previous_ ? &previous_->routines_ : nullptr);
}

void Engine::KeepAcrossScenes(SceneObject& root) {
  if (&root.scene() == persistent_.get()) return;
  scene_->TransferRoot(root, *persistent_);
}

bool Engine::LoadScene(const std::string& name) {
  if (!registry_ || !registry_->Has(name)) {
    Log::Error("Unknown scene '{}'. Known scenes: {}", name, registry_ ? registry_->NameList() : "none");
    return false;
  }
  if (clock_.frame() == 0)
    BuildScene(name);
  else
    pendingScene_ = name;
  return true;
}

void Engine::BuildScene(const std::string& name) {
  for (auto& s : services_) s->OnSceneUnloading(*scene_);
  scene_.reset();  // runs the old scene's destroy hooks
  routines_.Compact();
  clock_.SetTimeScale(1);
  scene_ = std::make_unique<Scene>(name);
  Log::Info("Scene '{}' loading", name);
  scene_->BeginBatch();
  (*registry_->Find(name))(*scene_, *this);
  scene_->EndBatch();
  for (auto& s : services_) s->OnSceneLoaded(*scene_);
}

void Engine::RunFrame(double frameDt) {
  if (frameDt <= 0) frameDt = config_.fixedFrameDt > 0 ? config_.fixedFrameDt : Clock::kDefaultFixedDt;
  clock_.Advance(frameDt);
  Log::SetFrame(clock_.frame());
  const float dt = static_cast<float>(clock_.deltaTime());
  ForScenes([](Scene& s) { s.FlushCreated(); });

  // Input and window events.
  for (auto& s : services_) s->OnBeginFrame();

  // Physics: as many fixed steps as the accumulated game time allows.
  while (clock_.ConsumeFixedStep()) {
    clock_.SetInFixedStep(true);
    const float fdt = static_cast<float>(clock_.fixedDeltaTime());
    ForScenes([fdt](Scene& s) {
      s.RunFirstFrames();
      s.RunPhysicsTicks(fdt);
    });
    for (auto& s : services_) s->OnFixedStep(fdt);
    clock_.SetInFixedStep(false);
  }

  // Frame ticks; first-frame hooks run just before a component's first tick.
  ForScenes([dt](Scene& s) {
    s.FlushCreated();
    s.RunFirstFrames();
    s.RunTicks(dt);
  });
  for (auto& s : services_) s->OnUpdate(dt);

  // Timed routines, then scheduled calls.
  routines_.ResumeDue();
  scheduler_.RunDue();

  // Tweens.
  tweens_.Update(clock_.deltaTime(), clock_.unscaledDeltaTime());

  // Late ticks (cameras follow what moved).
  ForScenes([dt](Scene& s) { s.RunLateTicks(dt); });
  for (auto& s : services_) s->OnLateUpdate(dt);

  // Interface, rendering, audio.
  for (auto& s : services_) s->OnInterface();
  for (auto& s : services_) s->OnRender();
  for (auto& s : services_) s->OnAudio();
  for (auto& s : services_) s->OnEndFrame();

  // Deferred destruction last, then a scene change asked for during the frame.
  routines_.Compact();
  ForScenes([](Scene& s) { s.FlushDestroyed(); });
  if (!pendingScene_.empty()) {
    const std::string next = std::move(pendingScene_);
    pendingScene_.clear();
    BuildScene(next);
  }
}

int Engine::Run() {
  using SteadyClock = std::chrono::steady_clock;
  auto last = SteadyClock::now();
  while (!quitRequested_) {
    double dt = config_.fixedFrameDt;
    if (dt <= 0) {
      const auto now = SteadyClock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
      if (dt > 0.25) dt = 0.25;  // a stall (debugger, drag) is not a leap in game time
    }
    RunFrame(dt);
    if (config_.maxFrames && clock_.frame() >= config_.maxFrames) quitRequested_ = true;
  }
  Shutdown();
  return exitCode_;
}

void Engine::Quit(int exitCode) {
  quitRequested_ = true;
  if (exitCode_ == 0) exitCode_ = exitCode;
}

void Engine::SetExitCode(int exitCode) {
  if (exitCode_ == 0) exitCode_ = exitCode;
}

void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  Log::Info("Quitting after {} frames", clock_.frame());
  ForScenes([](Scene& s) { s.RunAppQuit(); });
  for (auto& s : services_) s->OnQuit();
}

}  // namespace jm::platform
