#include "npc/NpcSpawner.h"

#include "npc/NpcController.h"
#include "platform/core/SceneObject.h"

namespace jm {

void NpcSpawner::DeactiveAllNpc() {
  for (const auto& npc : listNpcInHierarchy)
    if (NpcController* c = npc.get()) c->object().SetActive(false);
}

}  // namespace jm
