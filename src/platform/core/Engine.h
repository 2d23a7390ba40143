#pragma once
// The one main loop. One thread, one frame function (RunFrame) that owns the
// order of every phase; services and components plug into its phases.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneBuild.h"
#include "platform/core/SceneLoad.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Service.h"

namespace jm::platform {

class SceneRegistry;

struct EngineConfig {
  // Seconds per frame when fixed (headless and tests); 0 uses the real clock.
  double fixedFrameDt = 1.0 / 60.0;
  std::optional<std::uint64_t> seed;  // unseeded play draws from the clock
  std::uint64_t maxFrames = 0;        // 0 runs until quit
  bool headless = true;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine (the most recently created one that is still alive).
  static Engine& Current();
  static bool HasCurrent();

  const EngineConfig& config() const { return config_; }
  Clock& clock() { return clock_; }
  RoutineRunner& routines() { return routines_; }
  Scheduler& scheduler() { return scheduler_; }

  // The loaded scene, and the scene of objects that live across scene loads.
  Scene& scene() { return *scene_; }
  Scene& persistentScene() { return *persistent_; }
  // Keeps a root object alive across scene loads.
  void KeepAcrossScenes(SceneObject& root);

  void SetSceneRegistry(const SceneRegistry* registry) { registry_ = registry; }
  // Builds a registered scene now (before the first frame) or at the end of
  // the current frame. Unknown names log an error and return false.
  bool LoadScene(const std::string& name);
  bool HasScene(const std::string& name) const;
  const std::string& pendingScene() const { return pendingScene_; }
  // Changes to a registered scene over the coming frames (see SceneLoad.h).
  // Null for an unknown name (logged as an error; nothing changes) and while
  // another change is under way (logged; that one goes on). The operation
  // stays valid until the next change starts.
  SceneLoad* LoadSceneAsync(const std::string& name);
  const SceneLoad* sceneLoad() const { return load_ ? &load_->op : nullptr; }

  template <typename T, typename... Args>
  T& AddService(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    services_.push_back(std::move(s));
    servicesVersion_ = ++servicesEpoch_;
    return ref;
  }
  // Game code asks for services many times a frame: the answer for each type
  // is kept until the set of services changes (in any engine).
  template <typename T>
  T* GetService() const {
    struct Kept {
      const Engine* engine = nullptr;
      std::uint64_t version = 0;
      T* service = nullptr;
    };
    static thread_local Kept kept;
    if (kept.engine == this && kept.version == servicesVersion_) return kept.service;
    T* found = nullptr;
    for (const auto& s : services_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        found = t;
        break;
      }
    kept = {this, servicesVersion_, found};
    return found;
  }

  // One whole frame of frameDt real seconds (the fixed frame step when 0).
  void RunFrame(double frameDt = 0);
  // Runs frames until Quit or maxFrames, then quits normally. Returns the exit code.
  int Run();
  void Quit(int exitCode = 0);
  // Sets the exit code without quitting (a quit hook that failed); the first
  // non-zero code is kept.
  void SetExitCode(int exitCode);
  int exitCode() const { return exitCode_; }
  bool quitRequested() const { return quitRequested_; }
  // Runs the quit hooks once (components' OnAppQuit, services' OnQuit).
  void Shutdown();

 private:
  void BuildScene(const std::string& name);
  void UnloadScene(const std::string& next);
  void StepSceneLoad();
  void ActivateScene();
  void LogSceneReady();
  // By index: a service added during a phase (on first use) is not a dangling iterator.
  template <typename F>
  void ForServices(F&& f) {
    for (std::size_t i = 0; i < services_.size(); ++i) f(*services_[i]);
  }
  template <typename F>
  void ForScenes(F&& f) {
    f(*persistent_);
    f(*scene_);
  }

  EngineConfig config_;
  Clock clock_;
  RoutineRunner routines_;
  Scheduler scheduler_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<Service>> services_;
  // A new value, never used before by any engine, whenever services_ changes.
  std::uint64_t servicesVersion_ = ++servicesEpoch_;
  static inline std::uint64_t servicesEpoch_ = 0;
  const SceneRegistry* registry_ = nullptr;
  std::string pendingScene_;
  struct AsyncLoad {
    explicit AsyncLoad(const std::string& name) : op(name) {}
    SceneLoad op;
    SceneBuild build;
    int steps = 1, stepsDone = 0;
    bool unloaded = false, built = false, prepared = false;
  };
  std::unique_ptr<AsyncLoad> load_;
  std::string readyScene_;  // logged as ready when its first frame runs
  bool quitRequested_ = false;
  bool shutDown_ = false;
  int exitCode_ = 0;
  Engine* previous_ = nullptr;
};

}  // namespace jm::platform
