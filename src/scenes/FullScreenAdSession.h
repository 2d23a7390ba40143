#pragma once
// The time a full-screen ad has the screen, from the request to its end: game
// time stands still and the game's sound is muted, and both come back when it
// ends, whichever way it ends. Only one session runs at a time.
namespace jm {

class FullScreenAdSession {
 public:
  FullScreenAdSession() = default;
  ~FullScreenAdSession() { End(); }
  FullScreenAdSession(const FullScreenAdSession&) = delete;
  FullScreenAdSession& operator=(const FullScreenAdSession&) = delete;

  // True while any session runs.
  static bool AnyRunning() { return running_ != nullptr; }

  // Starts this session; false (and nothing changes) while another runs.
  bool Begin();
  // Keeps game time frozen: a time scale that game code sets meanwhile (a panel
  // finishing its animation) is kept for the end instead. Call after the tweens.
  void Hold();
  // Restores time and sound; nothing when not running.
  void End();
  bool running() const { return running_ == this; }

 private:
  static FullScreenAdSession* running_;
  double restoreScale_ = 1;
  bool wasMuted_ = false;
};

}  // namespace jm
