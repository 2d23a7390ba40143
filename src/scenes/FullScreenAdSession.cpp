#include "scenes/FullScreenAdSession.h"

#include "platform/audio/Audio.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace jm {

using namespace jm::platform;

FullScreenAdSession* FullScreenAdSession::running_ = nullptr;

bool FullScreenAdSession::Begin() {
  if (running_) return running_ == this;
  running_ = this;
  restoreScale_ = Time::timeScale();
  Time::SetTimeScale(0);
  if (Audio::HasCurrent()) {
    wasMuted_ = Audio::Current().allMuted();
    Audio::Current().SetAllMuted(true);
  }
  Log::Info("Full-screen ad: game time frozen and sound muted");
  return true;
}

void FullScreenAdSession::Hold() {
  if (!running() || Time::timeScale() == 0) return;
  restoreScale_ = Time::timeScale();
  Time::SetTimeScale(0);
}

void FullScreenAdSession::End() {
  if (!running()) return;
  running_ = nullptr;
  Time::SetTimeScale(restoreScale_);
  if (Audio::HasCurrent()) Audio::Current().SetAllMuted(wasMuted_);
  Log::Info("Full-screen ad over: game time and sound restored");
}

}  // namespace jm
