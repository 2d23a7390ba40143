#pragma once
// The small widgets of the gameplay HUD: the frame-rate display and the
// version label.
namespace jm::platform {
class Scene;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class DisplayFPS;

DisplayFPS& BuildHudWidgets(platform::Scene& scene, platform::SceneObject& canvas);

}  // namespace jm
