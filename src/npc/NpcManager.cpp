#include "npc/NpcManager.h"

#include "npc/NpcController.h"
#include "npc/NpcSpawner.h"
#include "platform/core/Scene.h"
#include "shift/GameManager.h"
#include "shift/TimeManager.h"

namespace jm {

NpcManager* NpcManager::Instance = nullptr;

void NpcManager::OnCreate() {
  if (Instance && Instance != this) {
    scene().Destroy(object());
    return;
  }
  Instance = this;
}

void NpcManager::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void NpcManager::TrySpawnNpc() {
  const NpcSpawner* spawner = npcSpawner.get();
  const GameManager* gm = GameManager::Instance;
  const TimeManager* clock = gm ? gm->timeManager.get() : nullptr;
  const bool nightRunning = clock && !clock->isDayEnd;
  if ((spawner && spawner->isMainMenu) || (nightRunning && !npcCurrent)) ++spawnCallsAccepted;
}

}  // namespace jm
