#pragma once
// What a mixer does for the Audio service. The service keeps the voices (what
// plays, from which source, how far into its clip); a backend only sounds them.
// Contract: Start returns a handle (or -1 when it cannot play the clip), Update
// applies new parameters, Advance moves the mix on by a frame's real seconds,
// and Status reports whether the handle still plays and its clip time.
#include <string>

#include "platform/core/Math.h"

namespace jm::platform {

class AudioClip;

enum class AudioBackendKind {
  Device,    // the system's sound device, mixing in real time
  Loopback,  // a device that mixes into memory as frames advance (tests, capture)
  Headless,  // no device: keeps the state, advances it by the frame's dt
};

const char* ToString(AudioBackendKind kind);

struct VoiceParams {
  float gain = 1;   // volume with group volume and mutes folded in
  float pitch = 1;  // playback speed; 2 plays twice as fast
  bool loop = false;
  bool spatial = false;  // false: 2D, no attenuation or panning
  Vec3 position{0, 0, 0};
  float minDistance = 1;   // full volume up to here
  float maxDistance = 50;  // no further attenuation past here
};

struct ListenerParams {
  Vec3 position{0, 0, 0};
  Vec3 forward{0, 0, 1};
  Vec3 up{0, 1, 0};
};

struct VoiceStatus {
  bool playing = false;
  double time = 0;  // seconds into the clip
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual AudioBackendKind kind() const = 0;
  virtual int Start(const AudioClip& clip, const VoiceParams& params, double startTime) = 0;
  virtual void Update(int handle, const VoiceParams& params) = 0;
  virtual void Stop(int handle) = 0;
  virtual VoiceStatus Status(int handle) const = 0;
  virtual void SetListener(const ListenerParams& listener) = 0;
  virtual void Advance(double realDt) = 0;
  // True once the device has gone away (unplugged, server died); the service
  // then moves what plays onto a headless backend.
  virtual bool deviceLost() const { return false; }
};

}  // namespace jm::platform
