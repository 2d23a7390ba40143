#pragma once
// The audio service: owns the clips, the mixer groups and the backend, and keeps
// every voice (a clip sounding from a source) so that what plays, at which
// volume, pitch and position, and how far in, reads the same on every backend.
// Each frame's audio phase (OnAudio) copies sources and the listener to the
// backend, advances the mix by the frame's real dt and drops finished voices.
//
// Backends: the sound device (falls back to headless, logged once, when there is
// none or it is lost), a loopback mix into memory (tests), or headless.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioGroup.h"
#include "platform/core/Object.h"
#include "platform/core/Service.h"

namespace jm::platform {

class AudioSource;
class AudioListener;

struct AudioConfig {
  AudioBackendKind backend = AudioBackendKind::Device;
  std::string deviceName;  // empty: the system's default device
  int loopbackSampleRate = 48000;
  std::filesystem::path soundFolder;  // empty: the runtime folder's sounds/

  static AudioConfig Of(AudioBackendKind kind) {
    AudioConfig c;
    c.backend = kind;
    return c;
  }
};

// One clip sounding from one source.
struct AudioVoice {
  std::uint32_t id = 0;
  Ref<AudioSource> source;
  const AudioClip* clip = nullptr;
  bool once = false;        // played once over the source's own clip (PlayOnce)
  float volumeScale = 1;    // the scale PlayOnce gave it
  float ownPitch = 0;       // above 0: this voice's pitch, whatever the source's
  VoiceParams params;       // as last sent to the backend
  bool playing = true;
  double time = 0;          // seconds into the clip, as of the last audio phase
  int handle = -1;          // the backend's
};

class Audio final : public Service {
 public:
  static constexpr const char* kMusic = "Music";
  static constexpr const char* kSfx = "SFX";
  static constexpr float kMinPitch = 0.05f, kMaxPitch = 4.0f;

  explicit Audio(AudioConfig config = {});
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The audio service of this run (the most recent one alive).
  static Audio& Current();
  static bool HasCurrent();

  AudioBackendKind backendKind() const { return backend_->kind(); }

  // A clip by file name in the sound folder ("door_open_1.ogg"; without an
  // extension .ogg, then .wav). Loaded once; a missing or unreadable file logs
  // one warning and gives null from then on.
  const AudioClip* Clip(const std::string& file);
  // A clip by any file path (the generated voices live outside the sound
  // folder); loaded once per file, warned about once like Clip.
  const AudioClip* ClipFromFile(const std::filesystem::path& path);
  // Adds a clip made in code under its name (which must be new).
  const AudioClip& AddClip(std::unique_ptr<AudioClip> clip);

  // Groups are made on first use at volume 1; "Music" and "SFX" always exist.
  AudioGroup& Group(const std::string& name);
  void SetGroupVolume(const std::string& name, float volume);
  void SetGroupMuted(const std::string& name, bool muted);
  // Silences every group at once (a full-screen ad), leaving each group's own
  // volume and mute as they are for when it is lifted.
  void SetAllMuted(bool muted) { allMuted_ = muted; }
  bool allMuted() const { return allMuted_; }
  // Silences every voice while the game is away (window unfocused, app paused),
  // on top of the groups' own volume and mute, which stay as they are.
  void SetSilenced(bool silenced) { silenced_ = silenced; }
  bool silenced() const { return silenced_; }

  // Moves what plays onto the headless backend, keeping each voice's time.
  void FallBackToHeadless(const std::string& reason);

  // Loopback only: keeps the mix (stereo, interleaved) from now on.
  void StartCapture();
  std::vector<float> TakeCapture();
  int mixSampleRate() const;

  // The audio phase advances by the frame's real (unscaled) dt: sound goes on
  // while game time is frozen. Advance does the same for a given dt.
  void OnAudio() override;
  void Advance(double realDt);

  // AudioSource's side.
  std::uint32_t StartVoice(AudioSource& source, const AudioClip& clip, bool once, float volumeScale,
                           float ownPitch = 0);
  void StopVoice(std::uint32_t id);
  void StopVoicesOf(ObjectId source);
  const AudioVoice* FindVoice(std::uint32_t id) const;
  bool HasVoicesOf(ObjectId source) const;
  const std::vector<AudioVoice>& voices() const { return voices_; }

  // AudioListener's side.
  void AddListener(AudioListener& listener);

 private:
  void OpenBackend();
  const AudioClip* Load(const std::filesystem::path& path, const std::string& shownName);
  VoiceParams ParamsFor(const AudioVoice& voice, const AudioSource& source);
  ListenerParams CurrentListener();
  void SyncVoices();
  void CollectFinished();

  AudioConfig config_;
  std::map<std::string, std::unique_ptr<AudioClip>> files_;  // by path; null: failed to load
  std::vector<std::unique_ptr<AudioClip>> made_;             // added in code
  std::map<std::string, const AudioClip*> byName_;           // what Clip(name) found
  std::map<std::string, AudioGroup> groups_;
  // Room for the voices a scene plays at once, so that the list does not grow mid-play.
  static constexpr std::size_t kVoicesReserved = 32;
  std::vector<AudioVoice> voices_;
  std::vector<Ref<AudioListener>> listeners_;
  std::unique_ptr<AudioBackend> backend_;  // after the clips: it goes first
  std::uint32_t nextVoiceId_ = 1;
  bool warnedNoVoice_ = false;
  bool silenced_ = false;
  Audio* previous_ = nullptr;
  bool allMuted_ = false;
};

}  // namespace jm::platform
