#pragma once
// "MainMenu": the house at night as a backdrop, visitors coming and going by
// themselves, the start, settings and quit buttons and the version label.
#include "platform/core/SceneBuild.h"

namespace jm::platform {
class Engine;
class Scene;
}  // namespace jm::platform

namespace jm {

inline constexpr int kMainMenuBuildSteps = 3;
platform::SceneBuild BuildMainMenuScene(platform::Scene& scene, platform::Engine& engine);

}  // namespace jm
