#pragma once
// The time a full-screen ad has the screen, from the request to its end: game
// time stands still, the pointer is free for the ad's buttons and the game's
// sound is muted; all three come back when it ends, whichever way it ends.
// Only one session runs at a time. Time and pointer are held through
// PanelOwners, like an open panel, so an ad and the panels never undo each
// other's hold.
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
  // Gives time, pointer and sound back; nothing when not running.
  void End();
  bool running() const { return running_ == this; }

 private:
  static FullScreenAdSession* running_;
  bool wasMuted_ = false;
};

}  // namespace jm
