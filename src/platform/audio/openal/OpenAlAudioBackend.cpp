/*
 * Plays voices through OpenAL sources, on a device or into memory through loopback. Start uploads
 * the clip on its first use, takes a slot and plays; the handle it returns is the slot's index,
 * which Update, Status and Stop resolve through Source. Sources are kept in their slots for reuse,
 * and buffers are shared by voices of the same clip, both until the destructor. OpenAL calls act
 * on the current context, so the methods that make them call MakeCurrent first.
 */
#include "platform/audio/openal/OpenAlAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace jm::platform {

namespace {

// Our scene is left-handed (+X right, +Y up, +Z forward); OpenAL is right-handed.
void ToAl(const Vec3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  // Flipping one axis changes the handedness: scene forward (0, 0, 1) becomes (0, 0, -1), the way
  // an OpenAL listener faces by default.
  out[2] = -v.z;
}

std::unique_ptr<OpenAlAudioBackend> Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return nullptr;
}

}  // namespace

bool OpenAlAudioBackend::LoopbackAvailable() { return alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_TRUE; }

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenDevice(const std::string& deviceName, std::string* error) {
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) return Fail(error, deviceName.empty() ? "no default sound device" : "cannot open '" + deviceName + "'");
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    alcCloseDevice(device);
    return Fail(error, "cannot create a mixing context");
  }
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context, false, rate));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int sampleRate, std::string* error) {
  if (!LoopbackAvailable()) return Fail(error, "the loopback extension is not available");
  // Extension functions are looked up by name at run time, so each pointer has to be checked
  // before use.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !supported || !render) return Fail(error, "the loopback functions are missing");
  ALCdevice* device = open(nullptr);
  if (!device) return Fail(error, "cannot open a loopback device");
  if (!supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    alcCloseDevice(device);
    return Fail(error, "the loopback device cannot mix float stereo at this rate");
  }
  // The list is made of key and value pairs ended by a 0. It must ask for the same float stereo
  // format that was just checked, since Render hands over a float buffer with two samples per
  // frame.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                          ALC_FREQUENCY, sampleRate, 0};
  ALCcontext* context = alcCreateContext(device, attrs);
  if (!context) {
    alcCloseDevice(device);
    return Fail(error, "cannot create a loopback mixing context");
  }
  auto backend = std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context, true, sampleRate));
  // Needed before the first Advance: Render calls this pointer without checking it.
  backend->render_ = render;
  return backend;
}

// Takes ownership of the device and context, which the destructor releases. A rate of 0, as when
// the device query filled in nothing, becomes 48000.
OpenAlAudioBackend::OpenAlAudioBackend(ALCdevice* device, ALCcontext* context, bool loopback, int rate)
    : device_(device), context_(context), loopback_(loopback), rate_(rate > 0 ? rate : 48000) {
  alcMakeContextCurrent(context_);
  // A source's gain falls as its reference distance over its distance, held between its own
  // limits. With minDistance 1 and maxDistance 50 it is 1 up to distance 1, 1/4 at 4, and stays at
  // 1/50 beyond 50 rather than reaching silence.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  canDetectLoss_ = !loopback_ && alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
  MakeCurrent();
  // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to
  // a source.
  for (Slot& s : slots_) {
    alSourceStop(s.source);
    alDeleteSources(1, &s.source);
  }
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  // A context must not be current when it is destroyed.
  if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlAudioBackend::MakeCurrent() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// Returns the clip's buffer, uploading it the first time and finding it by the clip's address
// afterwards. The samples() call decodes an OGG clip that is still encoded, so a first play can
// take longer. Returns 0 on failure and caches nothing, so a later Start tries again.
ALuint OpenAlAudioBackend::BufferFor(const AudioClip& clip) {
  if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
  ALuint buffer = 0;
  // Clears any earlier error, so that the check below judges just this upload.
  alGetError();
  alGenBuffers(1, &buffer);
  const auto bytes = static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t));
  alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples().data(), bytes,
               clip.sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_.emplace(&clip, buffer);
  return buffer;
}

ALuint OpenAlAudioBackend::Source(int handle) const {
  if (handle < 0 || handle >= static_cast<int>(slots_.size()) || !slots_[handle].used) return 0;
  return slots_[handle].source;
}

int OpenAlAudioBackend::Start(const AudioClip& clip, const VoiceParams& params, double startTime) {
  MakeCurrent();
  const ALuint buffer = BufferFor(clip);
  if (!buffer) return -1;
  auto it = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.used; });
  if (it == slots_.end()) {
    Slot slot;
    alGetError();
    alGenSources(1, &slot.source);
    if (alGetError() != AL_NO_ERROR) return -1;  // the device's voice limit
    it = slots_.insert(slots_.end(), slot);
  }
  // Must be set before Update, which ignores slots that are not in use.
  it->used = true;
  it->clipRate = clip.sampleRate();
  const int handle = static_cast<int>(it - slots_.begin());
  alSourcei(it->source, AL_BUFFER, static_cast<ALint>(buffer));
  Update(handle, params);
  // Keeps the offset inside the clip, since OpenAL rejects one past the end. For a clip of 44100
  // frames at 44100 Hz, a start at 0.5 s gives frame 22050 and one at 1.5 s gives the last frame,
  // 44099.
  const double frame = std::clamp(startTime * clip.sampleRate(), 0.0, static_cast<double>(clip.frames() > 0 ? clip.frames() - 1 : 0));
  alSourcei(it->source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
  alSourcePlay(it->source);
  return handle;
}

void OpenAlAudioBackend::Update(int handle, const VoiceParams& p) {
  const ALuint src = Source(handle);
  if (!src) return;
  MakeCurrent();
  alSourcef(src, AL_GAIN, std::max(0.0f, p.gain));
  alSourcef(src, AL_PITCH, std::max(0.01f, p.pitch));
  alSourcei(src, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  // A 2D voice sits at the listener's own position with no rolloff, so neither distance nor
  // direction changes it.
  ALfloat pos[3] = {0, 0, 0};
  if (p.spatial) ToAl(p.position, pos);
  alSourcei(src, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
  alSourcefv(src, AL_POSITION, pos);
  alSourcef(src, AL_ROLLOFF_FACTOR, p.spatial ? 1.0f : 0.0f);
  alSourcef(src, AL_REFERENCE_DISTANCE, std::max(0.01f, p.minDistance));
  // The maximum is never set below minDistance, even if the caller's values are reversed.
  alSourcef(src, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
}

void OpenAlAudioBackend::Stop(int handle) {
  const ALuint src = Source(handle);
  if (!src) return;
  MakeCurrent();
  alSourceStop(src);
  // Detaches the buffer but keeps the source, which the next Start can reuse.
  alSourcei(src, AL_BUFFER, 0);
  slots_[handle].used = false;
}

VoiceStatus OpenAlAudioBackend::Status(int handle) const {
  const ALuint src = Source(handle);
  if (!src) return {};
  MakeCurrent();
  ALint state = AL_STOPPED, offset = 0;
  alGetSourcei(src, AL_SOURCE_STATE, &state);
  // A voice that has ended reports the same as an unknown handle, but its slot stays taken until
  // Stop.
  if (state != AL_PLAYING) return {};
  alGetSourcei(src, AL_SAMPLE_OFFSET, &offset);
  // The offset counts the clip's own frames, so dividing by the clip's rate gives clip time
  // whatever the pitch: 22050 at 44100 Hz is 0.5 s.
  return {true, static_cast<double>(offset) / slots_[handle].clipRate};
}

void OpenAlAudioBackend::SetListener(const ListenerParams& l) {
  MakeCurrent();
  ALfloat pos[3], orientation[6];
  ToAl(l.position, pos);
  ToAl(l.forward, orientation);
  // OpenAL takes the orientation as six numbers, forward first and then up.
  ToAl(l.up, orientation + 3);
  alListenerfv(AL_POSITION, pos);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlAudioBackend::Advance(double realDt) {
  if (loopback_) {
    Render(realDt);
    return;
  }
  // Once lost, the device is not asked again and deviceLost() stays true.
  if (canDetectLoss_ && !lost_) {
    ALCint connected = 1;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
    lost_ = connected == 0;
  }
}

void OpenAlAudioBackend::Render(double realDt) {
  MakeCurrent();
  // Carries the fraction of a frame over, so rounding does not make the mix drift from the clock.
  // At 44100 Hz a step of 1/144 s is 306.25 frames: 306 are mixed and 0.25 waits for the next
  // call.
  pendingFrames_ += realDt * rate_;
  const auto frames = static_cast<ALCsizei>(pendingFrames_);
  pendingFrames_ -= frames;
  if (frames <= 0) return;
  scratch_.resize(static_cast<std::size_t>(frames) * 2);
  render_(device_, scratch_.data(), frames);
  if (capturing_) capture_.insert(capture_.end(), scratch_.begin(), scratch_.end());
}

}  // namespace jm::platform
