#pragma once
// A headless engine with an audio service, tone clips made in code and energy
// measured in the loopback mix.
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace jm::test {

inline std::unique_ptr<platform::AudioClip> Tone(const std::string& name, double seconds, double hz, double amplitude,
                                                 int rate = 44100) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * i / rate)));
  return std::make_unique<platform::AudioClip>(name, rate, 1, std::move(s));
}

struct AudioRig {
  explicit AudioRig(platform::AudioBackendKind kind = platform::AudioBackendKind::Loopback,
                    std::string deviceName = {}, std::filesystem::path soundFolder = {})
      : audio(engine.AddService<platform::Audio>(Config(kind, std::move(deviceName), std::move(soundFolder)))) {
    audio.StartCapture();
  }

  static platform::AudioConfig Config(platform::AudioBackendKind kind, std::string deviceName,
                                      std::filesystem::path soundFolder) {
    platform::AudioConfig c = platform::AudioConfig::Of(kind);
    c.deviceName = std::move(deviceName);
    c.soundFolder = std::move(soundFolder);
    return c;
  }
  const platform::AudioClip& AddTone(const std::string& name, double seconds, double hz, double amplitude = 0.25) {
    return audio.AddClip(Tone(name, seconds, hz, amplitude));
  }
  platform::AudioSource& Source(const std::string& name, const platform::AudioClip* clip, const char* group = "SFX") {
    auto& s = engine.scene().CreateObject(name).AddComponent<platform::AudioSource>();
    s.clip = clip;
    s.group = group;
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  // Mean square of both channels of the mix kept since the last call, from
  // `skip` seconds in (the first frames of a change are not settled).
  double Energy(double skip = 1.0 / 30) {
    const std::vector<float> mix = audio.TakeCapture();
    const std::size_t from = std::min(mix.size(), static_cast<std::size_t>(skip * audio.mixSampleRate()) * 2);
    double sum = 0;
    for (std::size_t i = from; i < mix.size(); ++i) sum += double(mix[i]) * mix[i];
    return mix.size() > from ? sum / double(mix.size() - from) : 0;
  }
  // Mean squares of the left and of the right channel.
  std::pair<double, double> ChannelEnergy() {
    const std::vector<float> mix = audio.TakeCapture();
    double l = 0, r = 0;
    for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
      l += double(mix[i]) * mix[i];
      r += double(mix[i + 1]) * mix[i + 1];
    }
    return {l, r};
  }
  bool loopback() const { return audio.backendKind() == platform::AudioBackendKind::Loopback; }

  platform::Engine engine;
  platform::Audio& audio;
};

}  // namespace jm::test
