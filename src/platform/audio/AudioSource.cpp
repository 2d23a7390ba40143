/*
 * Turns play and stop requests into calls on the current audio service. voice_ remembers just the
 * voice started by Play, and time() reads that one. Voices from PlayOnce are not kept here, so
 * Stop, isPlaying and the destructor go by the source's id.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"

namespace jm::platform {

namespace {

// The service, or null with one warning for the whole run.
Audio* Mixer() {
  if (Audio::HasCurrent()) return &Audio::Current();
  static bool warned = false;
  if (!warned) Log::Warning("Audio: no audio service installed; sources are silent");
  warned = true;
  return nullptr;
}

}  // namespace

AudioSource::~AudioSource() {
  if (Audio::HasCurrent()) Audio::Current().StopVoicesOf(id());
}

void AudioSource::Play() {
  Audio* audio = Mixer();
  if (!audio) return;
  // The old voice is stopped before the clip and activity checks, so a Play that then starts
  // nothing still ends the earlier one. Voices from PlayOnce are not touched.
  audio->StopVoice(voice_);
  voice_ = 0;
  if (!clip || !IsActiveAndEnabled()) return;
  voice_ = audio->StartVoice(*this, *clip, false, 1);
}

void AudioSource::PlayOnce(const AudioClip* once, float volumeScale, float ownPitch) {
  Audio* audio = Mixer();
  if (!audio || !once || !IsActiveAndEnabled()) return;
  audio->StartVoice(*this, *once, true, volumeScale, ownPitch);
}

void AudioSource::Stop() {
  voice_ = 0;
  if (Audio::HasCurrent()) Audio::Current().StopVoicesOf(id());
}

bool AudioSource::isPlaying() const { return Audio::HasCurrent() && Audio::Current().HasVoicesOf(id()); }

double AudioSource::time() const {
  if (!Audio::HasCurrent()) return 0;
  const AudioVoice* v = Audio::Current().FindVoice(voice_);
  return v ? v->time : 0;
}

void AudioSource::OnDeactivated() { Stop(); }

}  // namespace jm::platform
