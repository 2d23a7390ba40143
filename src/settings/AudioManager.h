#pragma once
// Music, sound effects and the ghost effect. Music is a named playlist played
// clip after clip in random order (a one-clip playlist loops on its source);
// effects are played by name on one shared source, over whatever it plays; the
// ghost effect starts at a set volume and fades out over game time. The one
// instance lives across scene loads, so the music goes on through them.
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "settings/BGM.h"
#include "settings/SFX.h"

namespace jm::platform {
class AudioSource;
}

namespace jm {

class AudioManager : public platform::Component {
 public:
  static AudioManager* instance;
  static constexpr float kRandomPitchMin = 0.875f;
  static constexpr float kRandomPitchMax = 1.125f;

  std::string BGMOnStart;
  platform::Ref<platform::AudioSource> BGMSource;
  platform::Ref<platform::AudioSource> SFXSource;
  platform::Ref<platform::AudioSource> ghostEffectSource;
  std::vector<BGM> BGMSounds;
  std::vector<SFX> SFXSounds;
  float volumeGhostEffect = 0.6f;
  // Loudness of the sounds that scare (the ghost effect, "Screaming", "Petir"):
  // 1 at full scare intensity, -6 dB when reduced.
  float scareGain = 1.0f;
  static bool IsScareSound(const std::string& name) { return name == "Screaming" || name == "Petir"; }
  const BGM* currentBGM = nullptr;

  void OnCreate() override;
  void OnFirstFrame() override;
  void Tick(float dt) override;
  void OnDestroyed() override;

  void PlayBGM(const std::string& name);
  void PlayNextBGMClip();
  void ToggleMuteBGM();
  void ToggleMuteSFX();
  void SetBGMVolume(float volume);
  void SetSFXVolume(float volume);
  void PlaySFX(const std::string& name, bool randomPitch = false);
  void PlayGhostEffect();
  void StopGhostEffect();

  // What the last PlaySFX call chose (for the log and for tests).
  const SFX* FindSFX(const std::string& name) const;
  int sfxPlayed() const { return sfxPlayed_; }
  float lastPitch() const { return lastPitch_; }  // the pitch the last effect was given

 private:
  platform::Routine FadeOutGhostEffect(float duration);

  std::set<std::string> warnedEmpty_;
  int sfxPlayed_ = 0;
  float lastPitch_ = 1;
  platform::RoutineId fade_;  // the running fade, if any
};

}  // namespace jm
