#include "platform/core/Engine.h"

#include <cassert>
#include <algorithm>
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
  load_.reset();
  scene_.reset();
  persistent_.reset();
  // Services go in reverse order: later ones (the renderer) may use earlier ones (the window's context).
  while (!services_.empty()) {
    servicesVersion_ = ++servicesEpoch_;
    services_.pop_back();
  }
  servicesVersion_ = ++servicesEpoch_;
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
  if (load_ && !load_->op.isDone()) {
    Log::Warning("Scene '{}' is still loading; the change to '{}' is ignored", load_->op.sceneName(), name);
    return false;
  }
  if (clock_.frame() == 0)
    BuildScene(name);
  else
    pendingScene_ = name;
  return true;
}

void Engine::UnloadScene(const std::string& next) {
  ForServices([&](Service& s) { s.OnSceneUnloading(*scene_); });
  scene_.reset();  // runs the old scene's destroy hooks: its managers give up their instance
  routines_.Compact();
  clock_.SetTimeScale(1);
  scene_ = std::make_unique<Scene>(next);
  Log::Info("Scene '{}' loading", next);
  scene_->BeginBatch();  // nothing of the new scene is created until it activates
}

void Engine::BuildScene(const std::string& name) {
  UnloadScene(name);
  const SceneRegistry::Entry& entry = *registry_->Find(name);
  entry.build(*scene_, *this).RunAll();
  scene_->EndBatch();
  ForServices([&](Service& s) { s.OnSceneLoaded(*scene_); });
  readyScene_ = name;
}

bool Engine::HasScene(const std::string& name) const { return registry_ && registry_->Has(name); }

SceneLoad* Engine::LoadSceneAsync(const std::string& name) {
  if (!registry_ || !registry_->Has(name)) {
    Log::Error("Unknown scene '{}'. Known scenes: {}", name, registry_ ? registry_->NameList() : "none");
    return nullptr;
  }
  if (load_ && !load_->op.isDone()) {
    Log::Warning("Scene '{}' is still loading; the change to '{}' is ignored", load_->op.sceneName(), name);
    return nullptr;
  }
  load_ = std::make_unique<AsyncLoad>(name);
  load_->steps = registry_->Find(name)->steps;
  return &load_->op;
}

// One stage of the scene change per frame, at the end of the frame.
void Engine::StepSceneLoad() {
  AsyncLoad& l = *load_;
  if (!l.unloaded) {
    UnloadScene(l.op.sceneName());
    l.build = registry_->Find(l.op.sceneName())->build(*scene_, *this);
    l.unloaded = true;
  } else if (!l.built) {
    l.built = !l.build.Run();
    ++l.stepsDone;
  } else if (!l.prepared) {
    bool ready = true;
    ForServices([&](Service& s) { ready = s.OnScenePreparing(*scene_) && ready; });
    l.prepared = ready;
  }
  // The build's steps and the preparing are the work; 0.9 once all is done.
  const float work = static_cast<float>(l.steps + 1);
  const float done = static_cast<float>(std::min(l.stepsDone, l.steps) + (l.prepared ? 1 : 0));
  l.op.progress_ = l.prepared ? 0.9f : std::min(0.9f * done / work, 0.89f);
  if (l.prepared && l.op.allowSceneActivation) ActivateScene();
}

void Engine::ActivateScene() {
  scene_->EndBatch();
  ForServices([&](Service& s) { s.OnSceneLoaded(*scene_); });
  load_->op.progress_ = 1;
  load_->op.done_ = true;
  readyScene_ = scene_->name();
  load_->build = SceneBuild{};  // the finished operation stays readable until the next change
}

void Engine::LogSceneReady() {
  if (readyScene_.empty() || readyScene_ != scene_->name()) return;
  Log::Info("Scene '{}' ready", readyScene_);
  readyScene_.clear();
}

void Engine::RunFrame(double frameDt) {
  if (frameDt <= 0) frameDt = config_.fixedFrameDt > 0 ? config_.fixedFrameDt : Clock::kDefaultFixedDt;
  clock_.Advance(frameDt);
  Log::SetFrame(clock_.frame());
  LogSceneReady();
  const float dt = static_cast<float>(clock_.deltaTime());
  ForScenes([](Scene& s) { s.FlushCreated(); });

  // Input and window events.
  ForServices([&](Service& s) { s.OnBeginFrame(); });

  // Physics: as many fixed steps as the accumulated game time allows.
  while (clock_.ConsumeFixedStep()) {
    clock_.SetInFixedStep(true);
    const float fdt = static_cast<float>(clock_.fixedDeltaTime());
    ForScenes([fdt](Scene& s) {
      s.RunFirstFrames();
      s.RunPhysicsTicks(fdt);
    });
    ForServices([&](Service& s) { s.OnFixedStep(fdt); });
    clock_.SetInFixedStep(false);
  }

  // Frame ticks; first-frame hooks run just before a component's first tick.
  ForScenes([dt](Scene& s) {
    s.FlushCreated();
    s.RunFirstFrames();
    s.RunTicks(dt);
  });
  ForServices([&](Service& s) { s.OnUpdate(dt); });

  // Timed routines, then scheduled calls.
  routines_.ResumeDue();
  scheduler_.RunDue();

  // Tweens.
  ForServices([&](Service& s) { s.OnAnimate(clock_.deltaTime(), clock_.unscaledDeltaTime()); });

  // Late ticks (cameras follow what moved).
  ForScenes([dt](Scene& s) { s.RunLateTicks(dt); });
  ForServices([&](Service& s) { s.OnLateUpdate(dt); });

  // Interface, rendering, audio.
  ForServices([&](Service& s) { s.OnInterface(); });
  ForServices([&](Service& s) { s.OnRender(); });
  ForServices([&](Service& s) { s.OnAudio(); });
  ForServices([&](Service& s) { s.OnEndFrame(); });

  // Deferred destruction last, then a scene change asked for during the frame.
  routines_.Compact();
  ForScenes([](Scene& s) { s.FlushDestroyed(); });
  if (!pendingScene_.empty()) {
    const std::string next = std::move(pendingScene_);
    pendingScene_.clear();
    BuildScene(next);
  } else if (load_ && !load_->op.isDone()) {
    StepSceneLoad();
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
  ForServices([&](Service& s) { s.OnQuit(); });
}

}  // namespace jm::platform
