#pragma once
// Calls the visitors one at a time: after a second's pause it takes one from
// the pool, dresses it from the look-part meshes, lets the possessed and ghosts
// be tinted, and sends it walking to the waiting spot. One instance per scene.
#include <vector>

#include "npc/NpcEnums.h"
#include "npc/SkinMeshNpcSetting.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Signal.h"

namespace jm::platform {
class SceneObject;
class MeshRenderer;
}  // namespace jm::platform

namespace jm {

class NpcSpawner;
class NpcController;

class NpcManager : public platform::Component {
 public:
  static NpcManager* Instance;

  platform::Ref<NpcSpawner> npcSpawner;
  platform::Ref<NpcController> npcCurrent;
  platform::Ref<platform::SceneObject> positionWaiting;
  platform::Ref<platform::SceneObject> positionRuqyah;
  platform::Ref<platform::SceneObject> positionGrave;
  platform::Ref<platform::SceneObject> positionQuit;
  std::vector<SkinMeshNpcSetting> listSkinSetting;
  int spawnCallsAccepted = 0;

  // Calls the next visitor unless the night is over or a visitor is current
  // (always in the main menu).
  void TrySpawnNpc();
  void ResetNpc() { npcCurrent.reset(); }
  // A visitor that had to be sent back to the pool before its verdict: forget
  // it and call the next, so the night goes on.
  void VisitorLost(NpcController& npc);

  // The visitor of the moment, from the pool, dressed and possibly tinted
  // (what the spawn routine does after its pause, before the walk).
  NpcController* BringVisitor();

  static platform::MeshRenderer* GetRandomMesh(const SkinMeshNpcSetting::MeshList& list);
  static bool GetPercentage(float percentage);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

 private:
  platform::Routine SpawnNpc();
  void Dress(NpcController& npc);

  // The verdict for the visitor of the moment (GameManager::onVerdict).
  void Judge(NpcAction action, bool& taken);

  bool spawnPending_ = false;
  platform::Connection verdict_, call_, dismiss_;
};

}  // namespace jm
