/*
 * Resolves sound names to clips, plays them as voices on a backend and keeps those voices in step
 * with their sources. Clip lookups pass through two caches, byName_ for requested names and files_
 * for normalised paths, and both remember failures as null. Each voice carries a handle that means
 * something only to the backend that issued it, so dropping a voice goes with a backend Stop, and
 * changing the backend means starting every voice again. A frame runs from OnAudio into Advance,
 * whose steps depend on their order.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/headless/HeadlessAudioBackend.h"
#include "platform/audio/openal/OpenAlAudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "platform/store/TextFile.h"

namespace jm::platform {

namespace {
Audio* g_audio = nullptr;
}

const char* ToString(AudioBackendKind kind) {
  switch (kind) {
    case AudioBackendKind::Device: return "device";
    case AudioBackendKind::Loopback: return "loopback";
    case AudioBackendKind::Headless: return "headless";
  }
  return "?";
}

Audio& Audio::Current() {
  assert(g_audio && "no audio service is installed");
  return *g_audio;
}
bool Audio::HasCurrent() { return g_audio != nullptr; }

// The service that was current is remembered in previous_, and g_audio is switched only at the
// end, once the backend is open.
Audio::Audio(AudioConfig config) : config_(std::move(config)), previous_(g_audio) {
  if (config_.soundFolder.empty()) config_.soundFolder = RuntimePath("sounds");
  Group(kMusic);
  Group(kSfx);
  voices_.reserve(kVoicesReserved);
  OpenBackend();
  g_audio = this;
}

Audio::~Audio() {
  voices_.clear();
  backend_.reset();
  // Services should be destroyed in the reverse order of their construction, because previous_ is
  // a plain pointer that nothing updates.
  if (g_audio == this) g_audio = previous_;
}

void Audio::OpenBackend() {
  std::string error;
  if (config_.backend == AudioBackendKind::Device)
    backend_ = OpenAlAudioBackend::OpenDevice(config_.deviceName, &error);
  else if (config_.backend == AudioBackendKind::Loopback)
    backend_ = OpenAlAudioBackend::OpenLoopback(config_.loopbackSampleRate, &error);
  // A failed open and a request for headless both arrive here with a null backend, but only the
  // failure is warned about. From here on backend_ is set, and the other methods use it without
  // checking.
  if (!backend_) {
    if (config_.backend != AudioBackendKind::Headless)
      Log::Warning("Audio: {} unavailable ({}); running silent", ToString(config_.backend), error);
    backend_ = std::make_unique<HeadlessAudioBackend>();
  }
  Log::Info("Audio: {} backend", ToString(backend_->kind()));
}

const AudioClip* Audio::Clip(const std::string& file) {
  // A stored null counts as found, so a name that failed before returns here without a second
  // warning.
  if (auto it = byName_.find(file); it != byName_.end()) return it->second;
  const std::filesystem::path relative(file);
  if (file.empty() || relative.is_absolute() ||
      std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; })) {
    Log::Warning("Audio: sound file '{}' is not a name inside the sound folder; ignored", file);
    return byName_.emplace(file, nullptr).first->second;
  }
  std::filesystem::path path = config_.soundFolder / relative;
  if (!path.has_extension()) {
    for (const char* ext : {".ogg", ".wav"}) {
      // "door" tries door.ogg, then door.wav; if neither exists the path stays at door.wav and
      // Load reports it missing. A name such as "step.1" already has an extension, so nothing is
      // tried for it.
      path.replace_extension(ext);
      if (TextFile::Exists(path)) break;
    }
  }
  const AudioClip* clip = Load(path, file);
  return byName_.emplace(file, clip).first->second;
}

const AudioClip* Audio::ClipFromFile(const std::filesystem::path& path) { return Load(path, path.string()); }

const AudioClip* Audio::Load(const std::filesystem::path& path, const std::string& shownName) {
  // Normalising lets "a/./b.ogg" and "a/b.ogg" share one loaded clip.
  const std::string key = path.lexically_normal().string();
  if (auto it = files_.find(key); it != files_.end()) return it->second.get();
  std::unique_ptr<AudioClip> clip;
  if (!TextFile::Exists(path)) {
    Log::Warning("Audio: sound file '{}' not found in {}", shownName, path.parent_path().string());
  } else {
    std::string error;
    clip = AudioClip::Load(path, &error);
    if (!clip) Log::Warning("Audio: cannot read sound file '{}': {}", shownName, error);
  }
  // Failures are stored as null too. Entries are not erased, so the returned pointer stays good
  // for the life of the service.
  return files_.emplace(key, std::move(clip)).first->second.get();
}

const AudioClip& Audio::AddClip(std::unique_ptr<AudioClip> clip) {
  // A name that Clip has already looked up counts as taken, even if that lookup failed.
  assert(clip && !byName_.contains(clip->name()) && "clip names are unique");
  const AudioClip& added = *clip;
  byName_.emplace(added.name(), &added);
  made_.push_back(std::move(clip));
  return added;
}

AudioGroup& Audio::Group(const std::string& name) {
  // References into a std::map survive later insertions, so callers may hold on to the returned
  // group.
  auto [it, added] = groups_.try_emplace(name);
  if (added) it->second.name = name;
  return it->second;
}

void Audio::SetGroupVolume(const std::string& name, float volume) { Group(name).volume = std::clamp(volume, 0.0f, 1.0f); }
void Audio::SetGroupMuted(const std::string& name, bool muted) { Group(name).muted = muted; }

void Audio::FallBackToHeadless(const std::string& reason) {
  if (backend_->kind() == AudioBackendKind::Headless) return;
  Log::Warning("Audio: {}; running silent from here", reason);
  auto headless = std::make_unique<HeadlessAudioBackend>();
  // Handles of the old backend mean nothing to the new one, so each voice is started afresh at the
  // time noted in the last audio phase, before the old backend is destroyed.
  for (AudioVoice& v : voices_) v.handle = headless->Start(*v.clip, v.params, v.time);
  backend_ = std::move(headless);
}

void Audio::StartCapture() {
  if (auto* al = dynamic_cast<OpenAlAudioBackend*>(backend_.get()); al && al->kind() == AudioBackendKind::Loopback)
    al->SetCapturing(true);
}

std::vector<float> Audio::TakeCapture() {
  auto* al = dynamic_cast<OpenAlAudioBackend*>(backend_.get());
  return al ? al->TakeCapture() : std::vector<float>{};
}

int Audio::mixSampleRate() const {
  auto* al = dynamic_cast<const OpenAlAudioBackend*>(backend_.get());
  return al ? al->sampleRate() : config_.loopbackSampleRate;
}

std::uint32_t Audio::StartVoice(AudioSource& source, const AudioClip& clip, bool once, float volumeScale,
                                float ownPitch) {
  AudioVoice v;
  v.id = nextVoiceId_++;
  v.source = &source;
  v.clip = &clip;
  v.once = once;
  v.volumeScale = volumeScale;
  v.ownPitch = ownPitch;
  v.params = ParamsFor(v, source);
  v.handle = backend_->Start(clip, v.params, 0);
  // The result 0 means no voice, which is why nextVoiceId_ starts at 1. The id taken above is
  // simply skipped.
  if (v.handle < 0) {
    if (!warnedNoVoice_) Log::Warning("Audio: cannot play '{}': no free voice (logged once)", clip.name());
    warnedNoVoice_ = true;
    return 0;
  }
  voices_.push_back(v);
  return v.id;
}

void Audio::StopVoice(std::uint32_t id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const AudioVoice& v) { return v.id == id; });
  if (it == voices_.end()) return;
  backend_->Stop(it->handle);
  voices_.erase(it);
}

void Audio::StopVoicesOf(ObjectId source) {
  std::erase_if(voices_, [&](const AudioVoice& v) {
    if (v.source.id() != source) return false;
    backend_->Stop(v.handle);
    return true;
  });
}

const AudioVoice* Audio::FindVoice(std::uint32_t id) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const AudioVoice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

bool Audio::HasVoicesOf(ObjectId source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const AudioVoice& v) { return v.source.id() == source; });
}

void Audio::AddListener(AudioListener& listener) {
  // Dead references are dropped along with any earlier entry for this listener, so adding it again
  // moves it to the end, where CurrentListener looks first.
  std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.get() == &listener; });
  listeners_.emplace_back(&listener);
}

VoiceParams Audio::ParamsFor(const AudioVoice& voice, const AudioSource& source) {
  const AudioGroup& group = Group(source.group);
  VoiceParams p;
  // Clamped here so that every backend plays the same: no negative or runaway
  // pitch, no gain past full.
  const float gain = std::clamp(source.volume * voice.volumeScale, 0.0f, 1.0f) * group.volume;
  // The test is written as !(gain > 0) so that a NaN volume, which passes through the clamp, also
  // ends up silent.
  p.gain = (allMuted_ || silenced_ || source.mute || group.muted || !(gain > 0)) ? 0.0f : gain;
  const float pitch = voice.ownPitch > 0 ? voice.ownPitch : source.pitch;
  // A pitch of -1 becomes 0.05, 10 becomes 4, and NaN or infinity becomes 1.
  p.pitch = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
  p.loop = source.loop && !voice.once;
  p.spatial = source.spatial;
  p.position = source.transform().position();
  p.minDistance = source.minDistance;
  p.maxDistance = source.maxDistance;
  return p;
}

ListenerParams Audio::CurrentListener() {
  // The listener added last wins if it is active; otherwise the search goes back through older
  // ones. With none active, the default sits at the origin facing +z.
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
    const AudioListener* l = it->get();
    if (!l || !l->IsActiveAndEnabled()) continue;
    const Transform& t = l->transform();
    return {t.position(), t.forward(), t.up()};
  }
  return {};
}

void Audio::SyncVoices() {
  // Voices without a live source must go first, because the loop below dereferences v.source
  // unchecked.
  std::erase_if(voices_, [&](const AudioVoice& v) {
    if (v.source && v.source->IsActiveAndEnabled()) return false;
    backend_->Stop(v.handle);  // the source went away or was switched off
    return true;
  });
  for (AudioVoice& v : voices_) {
    v.params = ParamsFor(v, *v.source);
    backend_->Update(v.handle, v.params);
  }
}

void Audio::CollectFinished() {
  // Status is copied into the voice before the test, so those that stay show their position after
  // this frame's mix.
  std::erase_if(voices_, [&](AudioVoice& v) {
    const VoiceStatus s = backend_->Status(v.handle);
    v.playing = s.playing;
    v.time = s.time;
    if (s.playing) return false;
    backend_->Stop(v.handle);
    return true;
  });
}

// A lost device is replaced first so that the remaining steps reach a working backend. Listener
// and voice parameters go in before the mix moves on, and finished voices are collected after it,
// so a clip ending in this frame is gone by the time this returns.
void Audio::Advance(double realDt) {
  if (backend_->deviceLost()) FallBackToHeadless("the sound device was lost");
  backend_->SetListener(CurrentListener());
  SyncVoices();
  backend_->Advance(realDt);
  CollectFinished();
}

void Audio::OnAudio() {
  // Without a clock the step is 0 seconds, yet sources and the listener are still synchronised.
  const Clock* clock = Time::clock();
  Advance(clock ? clock->unscaledDeltaTime() : 0.0);
}

}  // namespace jm::platform
