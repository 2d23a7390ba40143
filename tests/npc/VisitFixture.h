#pragma once
// The "Gameplay" scene built for real with the services a visit needs, and
// the visitor at the counter.
#include <cstdint>

#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "npc/NpcSpawner.h"
#include "settings/AudioManager.h"
#include "shift/TimeManager.h"
#include "support/GameplayFixture.h"

namespace jm::test {

class VisitFixture : public GameplayFixture {
 protected:
  VisitFixture() : GameplayFixture("visit") {}

  void Start(std::uint64_t seed = 7) {
    NewEngine(seed);
    ASSERT_TRUE(LoadGameplay());
    Frames(1);
  }

  NpcManager& npcs() { return *NpcManager::Instance; }
  NpcController* current() { return npcs().npcCurrent.get(); }
  bool CurrentWaiting() { return current() && current()->npcData.npcState == NpcState::Waiting; }
  // Waits for the next visitor to stand at the counter; null if none came.
  NpcController* NextWaiting() { return RunUntil([&] { return CurrentWaiting(); }, 40) ? current() : nullptr; }
};

}  // namespace jm::test
