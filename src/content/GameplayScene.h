#pragma once
#include "platform/core/SceneBuild.h"

namespace jm {

namespace platform {
class Scene;
class Engine;
}  // namespace platform

// The night shift: the house, the visitors' points and the managers, built
// in steps (behind the loading screen) or at once.
inline constexpr int kGameplayBuildSteps = 5;
platform::SceneBuild BuildGameplaySceneSteps(platform::Scene& scene, platform::Engine& engine);
void BuildGameplayScene(platform::Scene& scene, platform::Engine& engine);

}  // namespace jm
