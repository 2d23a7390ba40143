#pragma once
// The one owner of Escape (the "Pause" action; the phone's Back maps to it):
// it closes the most recently opened panel that has a close control, else
// opens or closes the pause panel; while the night's report or the day
// transition shows it does nothing. Losing the window's focus (or the phone
// pausing the app) opens the pause panel, holds game time still at once,
// writes the saved game and silences the sound until the focus comes back.
//
// Paused means the pause panel is open: CanvasManager::isPaused reads the same.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace jm {

class CanvasManager;

class PauseManager : public platform::Component {
 public:
  static PauseManager* Instance;

  platform::Ref<CanvasManager> canvasManager;

  void OpenPanel();
  void ClosePanel();
  bool isPaused() const;
  // What Escape does this frame (also the scripted "press Pause").
  void HandleEscape();
  // The window lost (false) or regained (true) the player's attention.
  void OnAttention(bool present);

  void OnCreate() override;
  void OnFirstFrame() override;
  void Tick(float dt) override;
  void OnDestroyed() override;

 private:
  platform::Connection focus_, minimized_;  // to the window's signals
};

}  // namespace jm
