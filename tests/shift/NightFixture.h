#pragma once
// The "Gameplay" scene built for real in a fresh data folder, run frame by frame
// at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PrefsStore.h"
#include "shift/GameManager.h"
#include "shift/TimeManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace jm::test {

class NightFixture : public ::testing::Test {
 protected:
  NightFixture() {
    platform::DataFolder::Set(dir.path());
    platform::PrefsStore::ResetShared();
    RegisterScenes(registry);
  }
  ~NightFixture() override {
    engine.reset();
    platform::PrefsStore::ResetShared();
  }

  // Builds the scene; the first frame reads the saved game.
  void Start(bool withPhysics = false) {
    platform::EngineConfig cfg;
    cfg.seed = 7;
    engine = std::make_unique<platform::Engine>(cfg);
    if (withPhysics) engine->AddService<platform::Physics>();
    engine->SetSceneRegistry(&registry);
    ASSERT_TRUE(engine->LoadScene("Gameplay"));
    Frames(1);
  }
  void StoreSave(const std::string& text) {
    platform::PrefsStore::Shared().SetString("SaveGame", text);
    platform::PrefsStore::Shared().Save();
    platform::PrefsStore::ResetShared();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame();
  }
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }
  // Runs until the clock has taken `steps` more steps.
  void Steps(int steps) { Seconds(steps * static_cast<double>(clock().timeStep)); }

  GameManager& gm() { return *GameManager::Instance; }
  TimeManager& clock() { return *gm().timeManager; }

  TempDir dir{"shift"};
  LogCapture log;
  platform::SceneRegistry registry;
  std::unique_ptr<platform::Engine> engine;
};

}  // namespace jm::test
