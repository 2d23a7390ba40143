#pragma once
// The one owner of Escape (the "Pause" action; the phone's Back maps to it):
// it closes the most recently opened panel that has a close control, else
// opens or closes the pause panel; while the night's report or the day
// transition shows it does nothing. Losing the window's focus (or the phone
// pausing the app) opens the pause panel, holds game time still at once,
// writes the saved game and silences the sound until the focus comes back.
// The phone sending the app to the background does the same whatever the
// settings say (the app may be killed there unasked); coming back to the front
// brings the sound back and leaves the game behind the pause panel. The system
// ending the app writes the saved game at once.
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
  // The app went to the background (true) or came back to the front (false).
  void OnBackground(bool background);
  void OnTerminating();

  void OnCreate() override;
  void OnFirstFrame() override;
  void Tick(float dt) override;
  void OnDestroyed() override;

 private:
  void Hold(bool always);
  void Silence();

  platform::Connection onFocus_, onMinimized_, onBackground_, onTerminating_;  // to the window's signals
  bool absent_ = false;      // unfocused or minimised
  bool background_ = false;  // sent to the background
};

}  // namespace jm
