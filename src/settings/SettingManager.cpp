/*
 * Moves settings between three places: the stored record, the screen's controls and the live
 * engine. OnCreate loads the record and fills the controls, and OnFirstFrame applies it in full
 * and then starts listening to five sliders. ApplySettings goes from controls to record and
 * engine, while RevertSettings goes from record to controls and engine. Tick compares the controls
 * with shown_, the snapshot taken on opening or applying, to switch the pending note. Missing
 * controls are tolerated throughout, with the record's value standing in.
 */
#include "settings/SettingManager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/window/Window.h"
#include "settings/AudioManager.h"
#include "settings/ScareIntensity.h"
#include "settings/ScreenPanel.h"
#include "settings/SettingSingleton.h"
#include "settings/SettingsTarget.h"
#include "shift/CoreManager.h"
#include "shift/GameEventManager.h"

namespace jm {

using namespace jm::platform;

// A listener takes the request by setting the bool to true; PindahScene reads it back after
// raising.
platform::Signal<const std::string&, bool&> SettingManager::onChangeScene;

namespace {

void Set(const Ref<Slider>& s, float v) {
  if (Slider* slider = s.get()) slider->SetValue(v);
}
void Set(const Ref<Toggle>& t, bool on) {
  if (Toggle* toggle = t.get()) toggle->SetIsOn(on);
}
float Value(const Ref<Slider>& s, float fallback) { return s.get() ? s->value() : fallback; }
bool Value(const Ref<Toggle>& t, bool fallback) { return t.get() ? t->isOn() : fallback; }

// The holder's loaded record when there is one, else whatever SettingSingleton::Current() gives.
// It is a reference, not a copy, and the callers here only read it or copy from it.
SettingsSaveData& Record() {
  if (!SettingSingleton::Instance || !SettingSingleton::Instance->loadSettings)
    return const_cast<SettingsSaveData&>(SettingSingleton::Current());
  return *SettingSingleton::Instance->loadSettings;
}

}  // namespace

void SettingManager::OnCreate() {
  // Loading has to come before Record(), or the controls would be filled from what was held before
  // the load.
  if (SettingSingleton* holder = SettingSingleton::Instance) holder->LoadSettings();
  const SettingsSaveData& s = Record();
  ChangeSettingValue(s);
  SetShadow(s.shadow);
  SetDrawDistance(s.drawDistance);
  ShowFPS(s.showFps);
}

void SettingManager::OnFirstFrame() {
  // Every start applies the whole record, not only the three the screen's
  // creation does: a new scene's camera and sun start from their authored values.
  ApplyAll(Record());
  sliders_.clear();
  // Connects a slider to its setter so that moving it takes effect at once; an unassigned slider
  // is skipped. The field-of-view slider and the toggles are not connected, so their changes wait
  // for ApplySettings.
  auto listen = [this](const Ref<Slider>& slider, void (SettingManager::*set)(float)) {
    if (Slider* s = slider.get()) sliders_.push_back(Listen(s->onValueChanged, [this, set](float v) { (this->*set)(v); }));
  };
  listen(BGMSlider, &SettingManager::SetBGMVolume);
  listen(SFXSlider, &SettingManager::SetSFXVolume);
  listen(sensitivitySlider, &SettingManager::SetSensitivity);
  listen(resolutionSlider, &SettingManager::SetResolution);
  listen(drawDistanceSlider, &SettingManager::SetDrawDistance);
}

void SettingManager::OnDestroyed() {}

void SettingManager::Tick(float /*dt*/) {
  SceneObject* note = pendingNote.get();
  if (!note) return;
  const bool open = screenOpen();
  // Compared with what the screen showed on opening, not with the record: a
  // hand-edited value the sliders cannot show exactly is no change of the player's.
  if (open && !wasOpen_) shown_ = FromControls();
  // Updated after the test above, so the snapshot is taken only on the first frame the screen is
  // seen open.
  wasOpen_ = open;
  // Compares values, not movements: a slider moved from 7 to 8 shows the note, and moved back to 7
  // hides it again.
  const bool pending = open && !(FromControls() == shown_);
  if (note->activeSelf() != pending) note->SetActive(pending);
}

// Closing first returns controls and live settings to the record, which undoes slider moves that
// took effect but were not applied. Without a panel nothing happens, not even the revert.
void SettingManager::OpenScreen(bool open) {
  SceneObject* p = panel.get();
  if (!p) return;
  if (!open) RevertSettings();
  if (ScreenPanel* anim = p->GetComponent<ScreenPanel>())
    anim->SetPanel(open);
  else
    p->SetActive(open);
}

bool SettingManager::screenOpen() const {
  const SceneObject* p = panel.get();
  if (!p) return false;
  const ScreenPanel* anim = p->GetComponent<ScreenPanel>();
  // An animated panel answers for itself, because its object can still be active while the closing
  // animation runs.
  return anim ? anim->isOpen() : p->activeSelf();
}

void SettingManager::ChangeSettingValue(const SettingsSaveData& s) {
  Set(BGMSlider, s.BGMVolume);
  Set(SFXSlider, s.SFXVolume);
  Set(sensitivitySlider, s.sensitivity);
  Set(resolutionSlider, s.resolution);
  Set(drawDistanceSlider, s.drawDistance);
  Set(shadowToggle, s.shadow);
  Set(showFPSToggle, s.showFps);
  Set(fovSlider, s.fov);
  Set(fullscreenToggle, s.fullscreen);
  Set(invertYToggle, s.invertY);
  Set(subtitlesToggle, s.subtitles);
  // The record keeps the level as text and the toggle is a bool, so only the exact word "reduced"
  // turns it on.
  Set(scareReducedToggle, s.scareIntensity == "reduced");
  Set(pauseOnFocusLossToggle, s.pauseOnFocusLoss);
  Set(hintsToggle, s.hints);
}

// Starts from a copy of the record, so a setting whose control is not assigned keeps its stored
// value and a later save does not lose it.
SettingsSaveData SettingManager::FromControls() const {
  SettingsSaveData s = Record();
  s.BGMVolume = Value(BGMSlider, s.BGMVolume);
  s.SFXVolume = Value(SFXSlider, s.SFXVolume);
  s.sensitivity = Value(sensitivitySlider, s.sensitivity);
  s.resolution = Value(resolutionSlider, s.resolution);
  s.drawDistance = Value(drawDistanceSlider, s.drawDistance);
  s.shadow = Value(shadowToggle, s.shadow);
  s.showFps = Value(showFPSToggle, s.showFps);
  s.fov = Value(fovSlider, s.fov);
  s.fullscreen = Value(fullscreenToggle, s.fullscreen);
  s.invertY = Value(invertYToggle, s.invertY);
  s.subtitles = Value(subtitlesToggle, s.subtitles);
  if (scareReducedToggle.get()) s.scareIntensity = scareReducedToggle->isOn() ? "reduced" : "full";
  s.pauseOnFocusLoss = Value(pauseOnFocusLossToggle, s.pauseOnFocusLoss);
  s.hints = Value(hintsToggle, s.hints);
  return s;
}

// Saves first and applies afterwards, so a failed save still changes the running game. The notice
// appears only when a holder exists and its save fails.
void SettingManager::ApplySettings() {
  const SettingsSaveData s = FromControls();
  SettingSingleton* holder = SettingSingleton::Instance;
  if (!holder) Log::Warning("Settings: no settings holder in the scene; the settings are not saved");
  // They still apply for this run; the player is told they will not be there next time.
  if (holder && !holder->SaveSettings(s))
    if (CoreManager* core = CoreManager::Instance) core->ShowNotif(kNotSaved, 3);
  ApplyAllButVolumes(s);  // the volume sliders applied themselves while moving
  // The controls now match the snapshot, so the next Tick hides the pending note.
  shown_ = s;
}

// The live settings are applied after the controls are set, so they end at the record's exact
// values even where a slider can only show a near one.
void SettingManager::RevertSettings() {
  const SettingsSaveData& s = Record();
  ChangeSettingValue(s);
  ApplyAll(s);
}

void SettingManager::ApplyAll(const SettingsSaveData& s) {
  SetBGMVolume(s.BGMVolume);
  SetSFXVolume(s.SFXVolume);
  ApplyAllButVolumes(s);
}

// The scene is searched for targets once and the list is shared by the three setters that need it.
// Subtitles, pause on focus loss and hints have no step here; this class only carries them between
// record and controls.
void SettingManager::ApplyAllButVolumes(const SettingsSaveData& s) {
  const std::vector<SettingsTarget*> targets = Targets();
  SetSensitivity(s.sensitivity);
  SetResolution(s.resolution);
  SetDrawDistance(s.drawDistance);
  SetShadow(s.shadow);
  ShowFPS(s.showFps, targets);
  SetFov(s.fov);
  SetInvertY(s.invertY, targets);
  SetFullscreen(s.fullscreen);
  SetScareIntensity(s.scareIntensity, targets);
}

std::vector<SettingsTarget*> SettingManager::Targets() const {
  std::vector<SettingsTarget*> targets;
  scene().FindComponents(targets, true);
  return targets;
}

// Through the audio manager when the scene has one (it sets the mixer's group),
// else on the mixer itself: the volume is the engine's and outlives the scene.
void SettingManager::SetBGMVolume(float value) {
  // The screen's value is ten times the volume: 7 on the slider gives 0.7.
  if (AudioManager* audio = AudioManager::instance)
    audio->SetBGMVolume(value / 10);
  else if (Audio::HasCurrent())
    Audio::Current().SetGroupVolume(Audio::kMusic, value / 10);
}

void SettingManager::SetSFXVolume(float value) {
  if (AudioManager* audio = AudioManager::instance)
    audio->SetSFXVolume(value / 10);
  else if (Audio::HasCurrent())
    Audio::Current().SetGroupVolume(Audio::kSfx, value / 10);
}

// Sent as an event on the same tenth scale, so 5 arrives as 0.5; without an event manager the
// change is dropped.
void SettingManager::SetSensitivity(float value) {
  if (GameEventManager* events = GameEventManager::instance) events->SensitivityChange(value / 10);
}

void SettingManager::SetResolution(float value) {
  // A value of 10 renders at scale 1.0, and 5 at half of that.
  if (Renderer* r = Renderer::Current()) r->SetRenderScale(value / 10);
}

// NaN and infinities give the last index, 3, the farthest distance. Otherwise the value is rounded
// and then clamped before the cast, so the result can always index the table: 1.5 and 2.5 both
// give 2, -4 gives 0 and 9 gives 3.
int SettingManager::DrawDistanceIndex(float value) {
  if (!std::isfinite(value)) return static_cast<int>(kDrawDistances.size()) - 1;
  const float nearest = std::nearbyint(value);  // the default rounding sends halves to the even neighbour
  return static_cast<int>(std::clamp(nearest, 0.0f, static_cast<float>(kDrawDistances.size() - 1)));
}

void SettingManager::SetDrawDistance(float value) {
  if (Camera* cam = Camera::Main()) cam->farClip = kDrawDistances[static_cast<std::size_t>(DrawDistanceIndex(value))];
}

// Sets the renderer's shadow switch even when no sun is found. The light is the assigned one, or
// else the renderer's sun.
void SettingManager::SetShadow(bool enable) {
  Light* sun = sunLight.get();
  if (!sun && Renderer::Current()) sun = Renderer::Current()->Sun();
  if (Renderer* r = Renderer::Current()) r->settings().shadows = enable;
  if (!sun) return;
  // The kind is read only for a light not seen before, and before it is overwritten below. Reading
  // it on each call would lose it: a soft sun switched off holds None, and switching it on again
  // would then give Hard.
  if (sun != sunLight.get() || !authoredKnown_) {
    // The authored kind (soft here) is what "on" gives back.
    authoredShadows_ = sun->shadows == LightShadows::None ? LightShadows::Hard : sun->shadows;
    authoredKnown_ = true;
  }
  // Remembering the light lets the next call recognise it and keep the stored kind.
  sunLight = sun;
  sun->shadows = enable ? authoredShadows_ : LightShadows::None;
}

// The public form searches the scene itself, for a single change; the overload takes a list
// already gathered for a whole record.
void SettingManager::ShowFPS(bool activate) { ShowFPS(activate, Targets()); }
void SettingManager::ShowFPS(bool activate, const std::vector<SettingsTarget*>& targets) {
  for (SettingsTarget* target : targets) target->ApplyShowFps(activate);
}

void SettingManager::SetScareIntensity(const std::string& level) { SetScareIntensity(level, Targets()); }
void SettingManager::SetScareIntensity(const std::string& level, const std::vector<SettingsTarget*>& targets) {
  // Reads the text the same way as ScareIntensity::Read, so unknown words mean full.
  const ScareLevel scare = level == "reduced" ? ScareLevel::Reduced : ScareLevel::Full;
  ScareIntensity::Apply(scare);
  for (SettingsTarget* target : targets) target->ApplyScareLevel(scare);
}

void SettingManager::SetFov(float value) {
  // The clamp keeps an out-of-range number from the record away from the camera.
  if (Camera* cam = Camera::Main()) cam->fieldOfView = std::clamp(value, SettingsSaveData::kFovMin, SettingsSaveData::kFovMax);
}

void SettingManager::SetInvertY(bool invert) { SetInvertY(invert, Targets()); }
void SettingManager::SetInvertY(bool invert, const std::vector<SettingsTarget*>& targets) {
  for (SettingsTarget* target : targets) target->ApplyInvertY(invert);
}

void SettingManager::SetFullscreen(bool on) {
  // Acts only on a real change, so applying the record at each scene start does not switch the
  // window mode again.
  if (Window* w = Window::Current(); w && w->fullscreen() != on) w->SetFullscreen(on);
}

void SettingManager::ChangeSliderValue(Slider& slider, float value) { slider.SetValue(value); }
void SettingManager::ChangeToggleValue(Toggle& toggle, bool value) { toggle.SetIsOn(value); }

// The flag starts false and stays so if no listener takes the request, which is how a missing
// scene loader is noticed and logged.
void SettingManager::PindahScene(const std::string& namaScene) {
  bool taken = false;
  onChangeScene.Raise(namaScene, taken);
  if (!taken) Log::Error("Settings: no scene loader; cannot change to scene '{}'", namaScene);
}

void SettingManager::KeluarGame() { Engine::Current().Quit(); }

}  // namespace jm
