/*
 * Turns Escape and the window's signals into pausing, silence and saving. Tick polls the pause
 * action and passes a press to HandleEscape, while the window's signals, connected on the first
 * frame, lead to OnAttention, OnBackground and OnTerminating. The first two record their flag, let
 * Silence work out the sound from both flags, and call Hold when the player has gone. The panel
 * itself is opened and closed through CanvasManager.
 */
#include "ui/PauseManager.h"

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/OneInstance.h"
#include "platform/input/Input.h"
#include "platform/window/Window.h"
#include "settings/SettingSingleton.h"
#include "shift/SaveManager.h"
#include "ui/CanvasManager.h"
#include "ui/PanelAnimation.h"
#include "ui/PanelOwners.h"

namespace jm {

using namespace jm::platform;

PauseManager* PauseManager::Instance = nullptr;

void PauseManager::OnCreate() { platform::OneInstance::Claim(Instance, *this); }

void PauseManager::OnFirstFrame() {
  Window* w = Window::Current();
  // A connection that already exists means the handlers are in place; going on would replace them
  // for nothing.
  if (!w || onFocus_.connected()) return;
  onFocus_ = Listen(w->onFocusChanged, [this](bool gained) { OnAttention(gained); });
  onMinimized_ = Listen(w->onMinimized, [this](bool minimized) { OnAttention(!minimized); });
  onBackground_ = Listen(w->onBackground, [this](bool background) { OnBackground(background); });
  onTerminating_ = Listen(w->onTerminating, [this] { OnTerminating(); });
}

void PauseManager::OnDestroyed() {
  // The handlers capture a bare `this`, so they must be cut off before the object goes away.
  for (Connection* c : {&onFocus_, &onMinimized_, &onBackground_, &onTerminating_}) c->Disconnect();
  // Lifts the silence, since no later signal would reach this object to do it.
  if (Audio::HasCurrent()) Audio::Current().SetSilenced(false);
  platform::OneInstance::Release(Instance, *this);
}

bool PauseManager::isPaused() const {
  const CanvasManager* canvas = canvasManager.get();
  return canvas && canvas->isPaused();
}

void PauseManager::OpenPanel() {
  if (CanvasManager* canvas = canvasManager.get()) canvas->SetPanelPause(true);
}

void PauseManager::ClosePanel() {
  if (CanvasManager* canvas = canvasManager.get()) canvas->SetPanelPause(false);
}

void PauseManager::Tick(float /*dt*/) {
  const Input* input = Input::Current();
  const InputAction* pause = input ? input->FindAction("Pause") : nullptr;
  if (pause && pause->WasPressedThisFrame()) HandleEscape();
}

void PauseManager::HandleEscape() {
  CanvasManager* canvas = canvasManager.get();
  if (!canvas || canvas->InNightEnd()) return;
  // One press closes one panel at most: the pause panel is opened only when nothing closable is on
  // top.
  if (PanelAnimation* top = canvas->TopClosablePanel()) {
    top->CloseByEscape();
    return;
  }
  OpenPanel();
}

void PauseManager::Silence() {
  // Sound returns when both causes are over: an app back in front whose window is still unfocused
  // stays silent.
  if (Audio::HasCurrent()) Audio::Current().SetSilenced(absent_ || background_);
}

// Opens the pause panel and holds game time still at once (the game must not
// run on unseen), unless the night is ending or the player chose to have it
// run on behind another window (`always` overrides that: the phone's
// background); then writes the saved game either way.
void PauseManager::Hold(bool always) {
  CanvasManager* canvas = canvasManager.get();
  if (canvas && !canvas->InNightEnd() && (always || SettingSingleton::Current().pauseOnFocusLoss)) {
    OpenPanel();
    // With `freezeTime` set the panel claims the freeze only when its opening ends, so this claim
    // covers the 0.25 s before that. It is made in the panel's name: the panel's later claim adds
    // nothing, and its closing releases this one.
    if (PanelAnimation* a = CanvasManager::AnimationOf(canvas->panelPause)) PanelOwners::ClaimFreeze(a);
  }
  if (SaveManager* save = SaveManager::Instance) save->SaveGame();  // a failure shows a notice
}

void PauseManager::OnAttention(bool present) {
  // Set before Silence, which reads it.
  absent_ = !present;
  Silence();
  if (present) return;
  Hold(false);
  Log::Info("Game paused: the window lost the player's attention");
}

void PauseManager::OnBackground(bool background) {
  background_ = background;
  Silence();
  if (!background) {
    Log::Info("Game back in front, behind the pause panel");
    return;
  }
  Hold(true);
  Log::Info("Game paused: the app went to the background");
}

void PauseManager::OnTerminating() {
  if (SaveManager* save = SaveManager::Instance) save->SaveGame();
}

}  // namespace jm
