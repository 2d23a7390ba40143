#pragma once
// The settings screen: shows the record on its sliders and toggles, applies a
// moved slider at once (without writing the file), and writes and applies
// everything on "Terapkan". Its object stays active while the screen's panel
// is hidden, so it applies the record at every scene start. It also carries
// the buttons that start the game, change the scene and quit.
#include <array>
#include <vector>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/render/Light.h"
#include "settings/SettingsSaveData.h"

namespace jm::platform {
class Slider;
class Toggle;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class SettingsTarget;

class SettingManager : public platform::Component {
 public:
  // Far clipping distance of the main camera per draw-distance index.
  static constexpr std::array<float, 4> kDrawDistances = {12.5f, 25, 50, 75};
  static constexpr const char* kNotSaved = "Pengaturan tidak bisa disimpan";

  platform::Ref<platform::Slider> BGMSlider, SFXSlider, sensitivitySlider, resolutionSlider, drawDistanceSlider;
  platform::Ref<platform::Toggle> shadowToggle, showFPSToggle;
  platform::Ref<platform::Light> sunLight;
  // Ours, after the seven.
  platform::Ref<platform::Slider> fovSlider;
  platform::Ref<platform::Toggle> fullscreenToggle, invertYToggle, subtitlesToggle, scareReducedToggle,
      pauseOnFocusLossToggle, hintsToggle;
  // The screen's panel ("PanelSetting"), opened and closed by OpenScreen.
  platform::Ref<platform::SceneObject> panel;
  // Shown while the screen holds changes "Terapkan" has not yet kept: leaving
  // with "Kembali" puts them back, which a player should know before leaving.
  platform::Ref<platform::SceneObject> pendingNote;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;
  void Tick(float dt) override;

  // Shows or hides the screen; hiding it keeps what was applied.
  void OpenScreen(bool open);
  bool screenOpen() const;

  void ChangeSettingValue(const SettingsSaveData& settingsSaveData);
  void ApplySettings();
  // Back without applying: the controls and the live settings return to the record.
  void RevertSettings();

  void SetBGMVolume(float value);
  void SetSFXVolume(float value);
  void SetSensitivity(float value);
  void SetResolution(float value);
  void SetDrawDistance(float value);
  void SetShadow(bool enable);
  void ShowFPS(bool activate);
  void SetFov(float value);
  void SetInvertY(bool invert);
  void SetFullscreen(bool on);
  void SetScareIntensity(const std::string& level);

  void ChangeSliderValue(platform::Slider& slider, float value);
  void ChangeToggleValue(platform::Toggle& toggle, bool value);

  // Through the scene loader, which takes the change (`taken`) when there is one.
  static platform::Signal<const std::string&, bool&> onChangeScene;
  void PindahScene(const std::string& namaScene);
  void StartButttonPressed() { PindahScene("Gameplay"); }
  void KeluarGame();

  // The index the draw-distance table is read at: nearest, halves to even, 0..3.
  static int DrawDistanceIndex(float value);

 private:
  std::vector<platform::Connection> sliders_;  // to the screen's sliders
  void ApplyAll(const SettingsSaveData& s);
  void ApplyAllButVolumes(const SettingsSaveData& s);
  // The scene's parts that settings change (SettingsTarget), inactive ones
  // too: looked for once per change, or once for a whole record.
  std::vector<SettingsTarget*> Targets() const;
  void ShowFPS(bool activate, const std::vector<SettingsTarget*>& targets);
  void SetInvertY(bool invert, const std::vector<SettingsTarget*>& targets);
  void SetScareIntensity(const std::string& level, const std::vector<SettingsTarget*>& targets);
  SettingsSaveData FromControls() const;
  platform::LightShadows authoredShadows_ = platform::LightShadows::None;
  bool authoredKnown_ = false;
  SettingsSaveData shown_;  // what the screen showed when it was last in step with the record
  bool wasOpen_ = false;
};

}  // namespace jm
