/*
 * Simulates playback with a clock per slot, a handle being the slot's index. Start takes the first
 * unused slot or adds one, Advance moves the clocks, and Stop clears a slot for reuse. A voice
 * that runs out stays used until Stop, so its handle is not given to another voice meanwhile.
 */
#include "platform/audio/headless/HeadlessAudioBackend.h"

#include <cmath>

#include "platform/audio/AudioClip.h"

namespace jm::platform {

int HeadlessAudioBackend::Start(const AudioClip& clip, const VoiceParams& params, double startTime) {
  std::size_t i = 0;
  while (i < slots_.size() && slots_[i].used) ++i;
  if (i == slots_.size()) slots_.emplace_back();
  slots_[i] = Slot{true, true, clip.length(), startTime, params};
  return static_cast<int>(i);
}

void HeadlessAudioBackend::Update(int handle, const VoiceParams& params) {
  if (handle >= 0 && handle < static_cast<int>(slots_.size())) slots_[handle].params = params;
}

void HeadlessAudioBackend::Stop(int handle) {
  if (handle >= 0 && handle < static_cast<int>(slots_.size())) slots_[handle] = Slot{};
}

VoiceStatus HeadlessAudioBackend::Status(int handle) const {
  if (handle < 0 || handle >= static_cast<int>(slots_.size())) return {};
  return {slots_[handle].playing, slots_[handle].time};
}

void HeadlessAudioBackend::Advance(double realDt) {
  for (Slot& s : slots_) {
    if (!s.playing) continue;
    s.time += realDt * s.params.pitch;
    if (s.time < s.length) continue;
    if (s.params.loop && s.length > 0) {
      // The overshoot is kept: a 2 s loop that reaches 4.5 s goes on from 0.5 s.
      s.time = std::fmod(s.time, s.length);
    } else {
      s.playing = false;
      s.time = 0;
    }
  }
}

}  // namespace jm::platform
