#pragma once
// The pool of visitors: those placed in the scene beforehand, then every copy
// made from the man's or woman's template. It grows and never shrinks; a hidden
// visitor is free for reuse by a visitor of its gender.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace jm::platform {
class SceneObject;
}

namespace jm {

class NpcController;

class NpcSpawner : public platform::Component {
 public:
  bool isMainMenu = false;
  platform::Ref<platform::SceneObject> npcManPrefab;
  platform::Ref<platform::SceneObject> npcWomanPrefab;
  platform::Ref<platform::SceneObject> spawnPosition;
  std::vector<platform::Ref<NpcController>> listNpcInHierarchy;

  // A visitor of a random gender at the spawn point, active and set up; null
  // only when the template is missing (logged).
  NpcController* SpawnNpc();
  // Hides every visitor of the pool; their records are kept.
  void DeactiveAllNpc();

 private:
  NpcController* CreateFromTemplate(int gender, const platform::Vec3& at);
};

}  // namespace jm
