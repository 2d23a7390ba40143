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
  if (!w || window_) return;
  window_ = w;
  Ref<PauseManager> self(this);
  focusId_ = w->onFocusChanged.Add([self](bool gained) {
    if (PauseManager* p = self.get()) p->OnAttention(gained);
  });
  minimizedId_ = w->onMinimized.Add([self](bool minimized) {
    if (PauseManager* p = self.get()) p->OnAttention(!minimized);
  });
  backgroundId_ = w->onBackground.Add([self](bool background) {
    if (PauseManager* p = self.get()) p->OnBackground(background);
  });
  terminatingId_ = w->onTerminating.Add([self] {
    if (PauseManager* p = self.get()) p->OnTerminating();
  });
}

void PauseManager::Unsubscribe() {
  Window* w = Window::Current();
  if (w && w == window_) {
    w->onFocusChanged.Remove(focusId_);
    w->onMinimized.Remove(minimizedId_);
    w->onBackground.Remove(backgroundId_);
    w->onTerminating.Remove(terminatingId_);
  }
  window_ = nullptr;
}

void PauseManager::OnDestroyed() {
  Unsubscribe();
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
  if (PanelAnimation* top = canvas->TopClosablePanel()) {
    top->CloseByEscape();
    return;
  }
  OpenPanel();
}

void PauseManager::Silence() {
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
    if (PanelAnimation* a = CanvasManager::AnimationOf(canvas->panelPause)) PanelOwners::ClaimFreeze(a);
  }
  if (SaveManager* save = SaveManager::Instance) save->SaveGame();  // a failure shows a notice
}

void PauseManager::OnAttention(bool present) {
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
