#pragma once
// A sound emitter on a scene object. Its own clip plays (and loops) with Play;
// PlayOnce sounds further clips over it, each to its end. Volume, pitch,
// mute, position and group apply to everything the source plays and reach the
// mixer in the frame's audio phase. A 3D (spatial) source fades with its
// distance to the listener between minDistance and maxDistance and is panned;
// a 2D source sounds the same wherever it is. Deactivating or destroying the
// source stops what it plays; a copy has the settings, not what plays. Stereo clips are never panned (music, ambience).
// Needs an Audio service; without one it is silent.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace jm::platform {

class AudioClip;

class AudioSource : public CloneableComponent<AudioSource> {
 public:
  ~AudioSource() override;

  const AudioClip* clip = nullptr;
  float volume = 1;  // 0 to 1
  float pitch = 1;   // playback speed
  bool loop = false;
  bool mute = false;
  bool spatial = false;
  float minDistance = 1;
  float maxDistance = 50;
  std::string group = "SFX";

  // Plays `clip` from its start (restarting it if it plays). No clip: nothing.
  void Play();
  // Plays another clip once over whatever this source plays; null: nothing.
  // A pitch above 0 is that voice's own (others keep theirs); 0 follows `pitch`.
  void PlayOnce(const AudioClip* once, float volumeScale = 1, float ownPitch = 0);
  // Stops the clip and every clip played over it.
  void Stop();
  // True while the clip or any clip played over it sounds.
  bool isPlaying() const;
  // Seconds into the clip (its own time: at pitch 2 it runs twice as fast).
  double time() const;

  void OnDeactivated() override;

 private:
  Fresh<std::uint32_t> voice_ = 0;  // the clip's voice (the mixer keys the others by this source's id)
};

}  // namespace jm::platform
