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
  if (!w || focus_.connected()) return;
  focus_ = Listen(w->onFocusChanged, [this](bool gained) { OnAttention(gained); });
  minimized_ = Listen(w->onMinimized, [this](bool minimized) { OnAttention(!minimized); });
}

void PauseManager::OnDestroyed() {
  focus_.Disconnect();
  minimized_.Disconnect();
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

void PauseManager::OnAttention(bool present) {
  if (Audio::HasCurrent()) Audio::Current().SetSilenced(!present);
  if (present) return;
  CanvasManager* canvas = canvasManager.get();
  // The player may choose to have the night run on behind another window; it is saved either way.
  if (canvas && !canvas->InNightEnd() && SettingSingleton::Current().pauseOnFocusLoss) {
    OpenPanel();
    // Still at once: the game must not run on behind a minimised window.
    if (PanelAnimation* a = CanvasManager::AnimationOf(canvas->panelPause)) PanelOwners::ClaimFreeze(a);
  }
  if (SaveManager* save = SaveManager::Instance) save->SaveGame();  // a failure shows a notice
  Log::Info("Game paused: the window lost the player's attention");
}

}  // namespace jm
