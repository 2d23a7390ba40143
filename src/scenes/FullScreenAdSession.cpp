/*
 * Holds the game still for one ad at a time through the static running_ pointer, which Begin sets
 * and End clears.
 */
#include "scenes/FullScreenAdSession.h"

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "ui/PanelOwners.h"

namespace jm {

using namespace jm::platform;

FullScreenAdSession* FullScreenAdSession::running_ = nullptr;

bool FullScreenAdSession::Begin() {
  // A repeated Begin must stop here: reading allMuted again would find the ad's own muting, and
  // End would then leave the sound off.
  if (running_) return running_ == this;
  running_ = this;
  PanelOwners::ClaimFreeze(this);
  PanelOwners::ClaimPointer(this);
  if (Audio::HasCurrent()) {
    wasMuted_ = Audio::Current().allMuted();
    Audio::Current().SetAllMuted(true);
  }
  Log::Info("Full-screen ad: game time frozen and sound muted");
  return true;
}

void FullScreenAdSession::End() {
  if (!running()) return;
  running_ = nullptr;
  PanelOwners::ReleaseFreeze(this);
  PanelOwners::ReleasePointer(this);
  if (Audio::HasCurrent()) Audio::Current().SetAllMuted(wasMuted_);
  Log::Info("Full-screen ad over: game time and sound restored");
}

}  // namespace jm
