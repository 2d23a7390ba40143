#pragma once
namespace jm {

namespace platform {
class Scene;
class Engine;
}  // namespace platform

// A showcase of the engine layer: a lit room, lights, particles, an outlined
// object, a looping sound and an interface panel with rich text, a button and
// a slider. Builds headless too.
void BuildDemoScene(platform::Scene& scene, platform::Engine& engine);

}  // namespace jm
