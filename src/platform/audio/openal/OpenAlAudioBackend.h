#pragma once
// OpenAL Soft mixing: a real sound device, or a loopback device (the
// ALC_SOFT_loopback extension) that mixes exactly a frame's worth of stereo
// samples into memory on each Advance, faster than real time.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace jm::platform {

class OpenAlAudioBackend final : public AudioBackend {
 public:
  // Null on failure, with the reason in *error.
  static std::unique_ptr<OpenAlAudioBackend> OpenDevice(const std::string& deviceName, std::string* error);
  static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int sampleRate, std::string* error);
  static bool LoopbackAvailable();
  ~OpenAlAudioBackend() override;
  OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
  OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

  AudioBackendKind kind() const override { return loopback_ ? AudioBackendKind::Loopback : AudioBackendKind::Device; }
  int Start(const AudioClip& clip, const VoiceParams& params, double startTime) override;
  void Update(int handle, const VoiceParams& params) override;
  void Stop(int handle) override;
  VoiceStatus Status(int handle) const override;
  void SetListener(const ListenerParams& listener) override;
  void Advance(double realDt) override;
  bool deviceLost() const override { return lost_; }

  // Loopback: the mix is kept (interleaved left, right) while capturing.
  int sampleRate() const { return rate_; }
  void SetCapturing(bool on) { capturing_ = on; }
  std::vector<float> TakeCapture() {
    std::vector<float> out;
    out.swap(capture_);
    return out;
  }

 private:
  OpenAlAudioBackend(ALCdevice* device, ALCcontext* context, bool loopback, int rate);
  void MakeCurrent() const;
  ALuint BufferFor(const AudioClip& clip);
  ALuint Source(int handle) const;
  void Render(double realDt);

  struct Slot {
    ALuint source = 0;
    int clipRate = 1;
    bool used = false;
  };
  ALCdevice* device_;
  ALCcontext* context_;
  bool loopback_;
  int rate_;
  bool lost_ = false;
  bool canDetectLoss_ = false;
  bool capturing_ = false;
  double pendingFrames_ = 0;
  LPALCRENDERSAMPLESSOFT render_ = nullptr;
  std::vector<Slot> slots_;
  std::unordered_map<const AudioClip*, ALuint> buffers_;
  std::vector<float> scratch_;
  std::vector<float> capture_;
};

}  // namespace jm::platform
