#pragma once
// The "Gameplay" scene built for real in a fresh data folder, run frame by frame
// at 1/60 s.
#include <memory>
#include <string>

#include "platform/physics/Physics.h"
#include "shift/TimeManager.h"
#include "support/GameplayFixture.h"

namespace jm::test {

// Only the services a test asks for: the clock and the saved game need none.
class NightFixture : public GameplayFixture {
 protected:
  NightFixture() : GameplayFixture("shift") {}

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
  // Runs until the clock has taken `steps` more steps.
  void Steps(int steps) { Seconds(steps * static_cast<double>(clock().timeStep)); }

  TimeManager& clock() { return *gm().timeManager; }
};

}  // namespace jm::test
