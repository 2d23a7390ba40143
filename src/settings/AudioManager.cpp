#include "settings/AudioManager.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/OneInstance.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace jm {

using platform::Log;

AudioManager* AudioManager::instance = nullptr;

namespace {
const platform::AudioClip* Pick(const std::vector<const platform::AudioClip*>& clips) {
  if (clips.size() < 2) return clips.empty() ? nullptr : clips.front();
  return clips[static_cast<std::size_t>(platform::Random::Shared().Range(0, static_cast<int>(clips.size())))];
}
}  // namespace

void AudioManager::OnCreate() {
  if (!platform::OneInstance::Claim(instance, *this)) return;
  platform::SceneObject* root = &object();
  while (root->parent()) root = root->parent();
  if (platform::Engine::HasCurrent()) platform::Engine::Current().KeepAcrossScenes(*root);
}

void AudioManager::OnDestroyed() {
  platform::OneInstance::Release(instance, *this);
}

void AudioManager::OnFirstFrame() { PlayBGM(BGMOnStart); }

void AudioManager::PlayBGM(const std::string& name) {
  auto it = std::find_if(BGMSounds.begin(), BGMSounds.end(), [&](const BGM& b) { return b.name == name; });
  currentBGM = it == BGMSounds.end() ? nullptr : &*it;
  if (!currentBGM) {
    Log::Warning("BGM: {} Not Found", name);
    return;
  }
  if (platform::AudioSource* s = BGMSource.get()) s->loop = false;
  PlayNextBGMClip();
}

void AudioManager::PlayNextBGMClip() {
  platform::AudioSource* s = BGMSource.get();
  if (!currentBGM || currentBGM->clip.empty() || !s) return;
  s->clip = Pick(currentBGM->clip);
  s->loop = currentBGM->clip.size() == 1;
  s->Play();
}

void AudioManager::Tick(float /*dt*/) {
  const platform::AudioSource* s = BGMSource.get();
  if (currentBGM && s && !s->isPlaying() && !s->loop) PlayNextBGMClip();
}

// Mutes and volumes act on the mixer groups, so they reach every source of the
// group: the music, the effects, and the ghost loop, the voices and the
// ambience that share the effects' group.
void AudioManager::ToggleMuteBGM() {
  if (!platform::Audio::HasCurrent()) return;
  platform::Audio& audio = platform::Audio::Current();
  audio.SetGroupMuted(platform::Audio::kMusic, !audio.Group(platform::Audio::kMusic).muted);
}

void AudioManager::ToggleMuteSFX() {
  if (!platform::Audio::HasCurrent()) return;
  platform::Audio& audio = platform::Audio::Current();
  audio.SetGroupMuted(platform::Audio::kSfx, !audio.Group(platform::Audio::kSfx).muted);
}

void AudioManager::SetBGMVolume(float volume) {
  if (platform::Audio::HasCurrent()) platform::Audio::Current().SetGroupVolume(platform::Audio::kMusic, volume);
}

void AudioManager::SetSFXVolume(float volume) {
  if (platform::Audio::HasCurrent()) platform::Audio::Current().SetGroupVolume(platform::Audio::kSfx, volume);
}

const SFX* AudioManager::FindSFX(const std::string& name) const {
  auto it = std::find_if(SFXSounds.begin(), SFXSounds.end(), [&](const SFX& e) { return e.name == name; });
  return it == SFXSounds.end() ? nullptr : &*it;
}

void AudioManager::PlaySFX(const std::string& name, bool randomPitch) {
  const SFX* entry = FindSFX(name);
  if (!entry) {
    Log::Warning("SFX: {} Not Found", name);
    return;
  }
  const platform::AudioClip* clip = Pick(entry->clip);
  if (!clip) {
    // An entry authored without clips stays silent; say so once, not per footstep.
    if (warnedEmpty_.insert(name).second) Log::Warning("SFX: {} has no clips; nothing plays", name);
    return;
  }
  platform::AudioSource* s = SFXSource.get();
  if (!s) return;
  // The pitch goes on this voice alone: an effect still sounding keeps its own.
  const float pitch = randomPitch ? platform::Random::Shared().Range(kRandomPitchMin, kRandomPitchMax) : 1.0f;
  s->PlayOnce(clip, entry->volume * (IsScareSound(name) ? scareGain : 1.0f), pitch);
  lastPitch_ = pitch;
  ++sfxPlayed_;
}

void AudioManager::PlayGhostEffect() {
  platform::AudioSource* s = ghostEffectSource.get();
  if (!s) return;
  // Asked again while it fades: the fade gives way, or it would silence this one.
  if (fade_) StopRoutine(fade_);
  fade_ = {};
  s->volume = volumeGhostEffect * scareGain;
  s->Stop();
  s->Play();
}

void AudioManager::StopGhostEffect() {
  if (fade_) StopRoutine(fade_);  // one fade at a time, from the volume it has reached
  fade_ = StartRoutine(FadeOutGhostEffect(1.0f));
}

platform::Routine AudioManager::FadeOutGhostEffect(float duration) {
  platform::AudioSource* s = ghostEffectSource.get();
  if (!s) co_return;
  const float startVolume = s->volume;
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += platform::Time::deltaTime();
    if (platform::AudioSource* src = ghostEffectSource.get())
      src->volume = startVolume * (1.0f - std::min(1.0f, std::max(0.0f, elapsed / duration)));
    co_await platform::NextFrame{};
  }
  if (platform::AudioSource* src = ghostEffectSource.get()) {
    src->volume = 0;
    src->Stop();
  }
  fade_ = {};
}

}  // namespace jm
