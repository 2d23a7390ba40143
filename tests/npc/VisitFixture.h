#pragma once
// The "Gameplay" scene built for real with the services a visit needs
// (physics, navigation, headless audio, the interface toolkit), in a fresh data
// folder, run frame by frame at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "content/Scenes.h"
#include "content/VisitLayout.h"
#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "npc/NpcSpawner.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/UiService.h"
#include "settings/AudioManager.h"
#include "shift/GameManager.h"
#include "shift/TimeManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace jm::test {

class VisitFixture : public ::testing::Test {
 protected:
  VisitFixture() {
    platform::DataFolder::Set(dir.path());
    platform::PrefsStore::ResetShared();
    RegisterScenes(registry);
  }
  ~VisitFixture() override {
    engine.reset();
    platform::PrefsStore::ResetShared();
  }

  void Start(std::uint64_t seed = 7) {
    platform::EngineConfig cfg;
    cfg.seed = seed;
    engine = std::make_unique<platform::Engine>(cfg);
    engine->AddService<platform::Physics>();
    engine->AddService<platform::Navigation>(true, VisitNavSettings());
    platform::AudioConfig audio;
    audio.backend = platform::AudioBackendKind::Headless;
    engine->AddService<platform::Audio>(audio);
    ui = &engine->AddService<platform::UiService>(*engine);
    engine->SetSceneRegistry(&registry);
    ASSERT_TRUE(engine->LoadScene("Gameplay"));
    Frames(1);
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
  NpcManager& npcs() { return *NpcManager::Instance; }
  NpcController* current() { return npcs().npcCurrent.get(); }
  bool CurrentWaiting() { return current() && current()->npcData.npcState == NpcState::Waiting; }
  // Waits for the next visitor to stand at the counter.
  // Waits for the next visitor to stand at the counter; null if none came.
  NpcController* NextWaiting() { return RunUntil([&] { return CurrentWaiting(); }, 40) ? current() : nullptr; }

  TempDir dir{"visit"};
  LogCapture log;
  platform::SceneRegistry registry;
  std::unique_ptr<platform::Engine> engine;
  platform::UiService* ui = nullptr;
};

}  // namespace jm::test
