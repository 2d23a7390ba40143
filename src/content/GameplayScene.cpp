#include "content/GameplayScene.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace jm {

void BuildGameplayScene(platform::Scene& scene, platform::Engine& /*engine*/) {
  scene.CreateObject("Managers");
}

}  // namespace jm
