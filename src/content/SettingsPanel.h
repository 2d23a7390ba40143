#pragma once
// The settings screen "PanelSetting" with its sliders, toggles and key rows,
// the settings holder of the scene, and the SettingManager that drives them.
namespace jm::platform {
class Scene;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class SettingManager;

// Builds the scene's settings holder and screen on the panel canvas (the panel starts shut).
SettingManager& BuildSettingsPanel(platform::Scene& scene);

}  // namespace jm
