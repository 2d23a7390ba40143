#pragma once
// The "Gameplay" scene built for real in a fresh data folder with the services
// a night needs (physics, navigation, headless audio, the interface toolkit),
// run frame by frame at 1/60 s. Fixtures add their own services in between.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "content/Scenes.h"
#include "content/VisitLayout.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/UiService.h"
#include "shift/GameManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace jm::test {

class GameplayFixture : public ::testing::Test {
 protected:
  explicit GameplayFixture(const char* dirName) : dir{dirName} {
    platform::DataFolder::Set(dir.path());
    platform::PrefsStore::ResetShared();
    RegisterScenes(registry);
  }
  ~GameplayFixture() override {
    engine.reset();
    platform::PrefsStore::ResetShared();
  }

  // A new engine with physics, navigation and headless audio.
  void NewEngine(std::uint64_t seed) {
    platform::EngineConfig cfg;
    cfg.seed = seed;
    engine = std::make_unique<platform::Engine>(cfg);
    engine->AddService<platform::Physics>();
    engine->AddService<platform::Navigation>(true, VisitNavSettings());
    platform::AudioConfig audio;
    audio.backend = platform::AudioBackendKind::Headless;
    engine->AddService<platform::Audio>(audio);
  }
  // Adds the interface toolkit, the last service, and loads the scene.
  [[nodiscard]] bool LoadGameplay() {
    ui = &engine->AddService<platform::UiService>(*engine);
    engine->SetSceneRegistry(&registry);
    return engine->LoadScene("Gameplay");
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame();
  }
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }
  // Runs until `done` holds or `limit` seconds pass; true if it held.
  bool RunUntil(const std::function<bool()>& done, double limit) {
    for (int i = 0, n = static_cast<int>(limit * 60); i < n; ++i) {
      if (done()) return true;
      engine->RunFrame();
    }
    return done();
  }

  GameManager& gm() { return *GameManager::Instance; }

  TempDir dir;
  LogCapture log;
  platform::SceneRegistry registry;
  std::unique_ptr<platform::Engine> engine;
  platform::UiService* ui = nullptr;
};

}  // namespace jm::test
