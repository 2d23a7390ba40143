#include "content/Scenes.h"

#include "content/DemoScene.h"
#include "content/GameplayScene.h"
#include "platform/core/SceneRegistry.h"

namespace jm {

void RegisterScenes(platform::SceneRegistry& registry) {
  registry.Add("Gameplay", BuildGameplayScene);
  registry.Add("Demo", BuildDemoScene);
}

}  // namespace jm
