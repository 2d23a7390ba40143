/*
 * Ties the scene names to their builders; the menu and gameplay entries also pass a step count,
 * the demo does not.
 */
#include "content/Scenes.h"

#include "content/DemoScene.h"
#include "content/GameplayScene.h"
#include "content/MainMenuScene.h"
#include "platform/core/SceneRegistry.h"

namespace jm {

void RegisterScenes(platform::SceneRegistry& registry) {
  registry.Add("MainMenu", BuildMainMenuScene, kMainMenuBuildSteps);
  registry.Add("Gameplay", BuildGameplaySceneSteps, kGameplayBuildSteps);
  registry.Add("Demo", BuildDemoScene);
}

}  // namespace jm
