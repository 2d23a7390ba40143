#pragma once
namespace jm {

namespace platform {
class Scene;
class Engine;
}  // namespace platform

// The night shift: the house, the visitors' points and the managers.
void BuildGameplayScene(platform::Scene& scene, platform::Engine& engine);

}  // namespace jm
