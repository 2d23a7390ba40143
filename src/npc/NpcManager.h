#pragma once
// Calls the visitors of the night one at a time. One instance per scene. The
// spawning itself (drawing, dressing, walking in) comes with the visitor work;
// here a call is accepted or refused and counted.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm {

class NpcSpawner;
class NpcController;

class NpcManager : public platform::Component {
 public:
  static NpcManager* Instance;

  platform::Ref<NpcSpawner> npcSpawner;
  platform::Ref<NpcController> npcCurrent;
  int spawnCallsAccepted = 0;

  // Calls the next visitor unless the night is over or a visitor is current.
  void TrySpawnNpc();
  void ResetNpc() { npcCurrent.reset(); }

  void OnCreate() override;
  void OnDestroyed() override;
};

}  // namespace jm
