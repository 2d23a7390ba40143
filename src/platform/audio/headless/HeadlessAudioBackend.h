#pragma once
// No sound device: every voice is a clock that runs at its pitch and ends at
// its clip's end (or wraps when looping), so that a headless run sees the same
// "is playing" and "time" as one with a device.
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace jm::platform {

class HeadlessAudioBackend final : public AudioBackend {
 public:
  HeadlessAudioBackend() { slots_.reserve(32); }  // as many voices as a scene plays at once
  AudioBackendKind kind() const override { return AudioBackendKind::Headless; }
  int Start(const AudioClip& clip, const VoiceParams& params, double startTime) override;
  void Update(int handle, const VoiceParams& params) override;
  void Stop(int handle) override;
  VoiceStatus Status(int handle) const override;
  void SetListener(const ListenerParams& listener) override { listener_ = listener; }
  void Advance(double realDt) override;

  const ListenerParams& listener() const { return listener_; }

 private:
  struct Slot {
    bool used = false;
    bool playing = false;
    double length = 0;
    double time = 0;
    VoiceParams params;
  };
  std::vector<Slot> slots_;
  ListenerParams listener_;
};

}  // namespace jm::platform
