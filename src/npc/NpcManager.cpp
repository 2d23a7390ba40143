/*
 * Runs the visit cycle around one current visitor, npcCurrent. A signal from GameManager, or the
 * first frame in the main menu, leads to TrySpawnNpc, whose routine pauses a second, takes a
 * visitor from the spawner, dresses it and sends it walking. Judge then hands the player's verdict
 * to that visitor. Outside the main menu the next call is accepted once npcCurrent has been
 * cleared and no spawn is pending.
 */
#include "npc/NpcManager.h"

#include "npc/NpcController.h"
#include "npc/NpcSpawner.h"
#include "platform/core/Log.h"
#include "platform/core/OneInstance.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "shift/GameEventManager.h"
#include "shift/GameManager.h"
#include "shift/TimeManager.h"

namespace jm {

using platform::Log;

NpcManager* NpcManager::Instance = nullptr;

void NpcManager::OnCreate() {
  // An instance that fails to claim the slot returns before subscribing, so it hears none of the
  // signals below.
  if (!platform::OneInstance::Claim(Instance, *this)) return;
  verdict_ = Listen(GameManager::onVerdict, [this](NpcAction action, bool& taken) { Judge(action, taken); });
  call_ = Listen(GameManager::onCallVisitors, [this](const GameManager&) {
    if (Instance == this) TrySpawnNpc();
  });
  dismiss_ = Listen(GameManager::onDismissVisitors, [this](const GameManager&) {
    if (Instance != this) return;
    if (NpcSpawner* spawner = npcSpawner.get()) spawner->DeactiveAllNpc();
    ResetNpc();
  });
}

// With no current visitor, or when another listener has already taken the verdict, nothing happens
// and the flag keeps its value. Otherwise the visitor handles the guess before onJudged is raised,
// so those listeners run after its reaction.
void NpcManager::Judge(NpcAction action, bool& taken) {
  NpcController* v = Instance == this ? npcCurrent.get() : nullptr;
  if (!v || taken) return;
  taken = true;
  v->PlayerGuess(action);
  NpcController::onJudged.Raise(*v, action);
}

void NpcManager::OnDestroyed() {
  platform::OneInstance::Release(Instance, *this);
}

// The spawn routine clears the flag itself after its pause; one stopped during the pause cannot,
// and a flag left set would refuse later calls during the night.
void NpcManager::OnDeactivated() { spawnPending_ = false; }  // its routines stop with it

void NpcManager::OnFirstFrame() {
  if (const NpcSpawner* spawner = npcSpawner.get(); spawner && spawner->isMainMenu) TrySpawnNpc();
}

void NpcManager::TrySpawnNpc() {
  const NpcSpawner* spawner = npcSpawner.get();
  const GameManager* gm = GameManager::Instance;
  const TimeManager* clock = gm ? gm->timeManager.get() : nullptr;
  const bool nightRunning = clock && !clock->isDayEnd;
  // The main menu has no night to check, so this branch comes first and accepts the call even
  // while a visitor is current.
  if (spawner && spawner->isMainMenu) {
    ++spawnCallsAccepted;
    StartRoutine(SpawnNpc());
    return;
  }
  // A second call during the pause would bring a second visitor that is never
  // the current one: it would stand at the counter for good, unjudgeable.
  if (nightRunning && !npcCurrent && !spawnPending_) {
    ++spawnCallsAccepted;
    // Set before the routine starts, because npcCurrent stays empty through the pause and could
    // not refuse a second call by itself.
    spawnPending_ = true;
    StartRoutine(SpawnNpc());
    return;
  }
  if (spawnPending_) Log::Info("Cant Spawn: a visitor is already on the way");
  else Log::Info("Cant Spawn");
}

void NpcManager::VisitorLost(NpcController& npc) {
  if (npcCurrent.get() != &npc) return;
  // Must come before the new call, which is refused during the night while npcCurrent is set.
  ResetNpc();
  TrySpawnNpc();
}

platform::Routine NpcManager::SpawnNpc() {
  co_await platform::Wait{1.0};
  spawnPending_ = false;
  if (NpcController* npc = BringVisitor()) npc->SetTarget(positionWaiting.get(), NpcState::Start);
}

NpcController* NpcManager::BringVisitor() {
  NpcSpawner* spawner = npcSpawner.get();
  NpcController* npc = spawner ? spawner->SpawnNpc() : nullptr;
  // Stored even when null, so a failed spawn leaves no current visitor and a later call can try
  // again.
  npcCurrent = npc;
  if (!npc) {
    Log::Error("NpcManager: no visitor could be called");
    return nullptr;
  }
  Dress(*npc);
  if (GameEventManager* events = GameEventManager::instance) events->OnRandomWarnaMata.Raise();
  return npc;
}

// In about a quarter of visits every part comes from one index (a matching
// outfit); otherwise each part is drawn on its own.
void NpcManager::Dress(NpcController& npc) {
  auto& rng = platform::Random::Shared();
  for (const SkinMeshNpcSetting& setting : listSkinSetting) {
    if (setting.npcGender != npc.npcData.npcGender) continue;
    const auto parts = setting.GetSkinDictionary();
    const float r = rng.Range(0.0f, 100.0f);
    // Both draws are made once per setting, outside the part loop, so the nine parts share one
    // decision and one index. The index is sized by the eyebrow list: with index 4 and a beard
    // list of 3 entries, the beard gets a null mesh.
    const int index = rng.Range(0, static_cast<int>(setting.listSkinAlis.size()));
    for (const auto& [part, list] : parts) {
      platform::MeshRenderer* mesh = nullptr;
      if (r <= 25) {
        if (static_cast<std::size_t>(index) < list->size()) mesh = (*list)[static_cast<std::size_t>(index)].get();
      } else {
        mesh = GetRandomMesh(*list);
      }
      npc.AssignSkin(part, mesh);
    }
  }
}

platform::MeshRenderer* NpcManager::GetRandomMesh(const SkinMeshNpcSetting::MeshList& list) {
  if (list.empty()) return nullptr;
  return list[static_cast<std::size_t>(platform::Random::Shared().Range(0, static_cast<int>(list.size())))].get();
}

bool NpcManager::GetPercentage(float percentage) {
  return platform::Random::Shared().Range(0.0f, 100.0f) <= percentage;
}

}  // namespace jm
