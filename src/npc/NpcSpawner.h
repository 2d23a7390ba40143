#pragma once
// The pool of visitors placed in the scene.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm {

class NpcController;

class NpcSpawner : public platform::Component {
 public:
  std::vector<platform::Ref<NpcController>> listNpcInHierarchy;
  bool isMainMenu = false;

  // Hides every visitor of the pool; their records are kept.
  void DeactiveAllNpc();
};

}  // namespace jm
