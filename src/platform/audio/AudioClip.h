#pragma once
// Decoded sound: 16-bit samples, mono or stereo, at the file's own rate.
// Clips are read from WAV (PCM 8/16/24/32-bit or 32-bit float) or OGG Vorbis.
// An OGG clip is checked and measured when loaded but decoded on first use, so
// loading every voice and effect at start costs little; one loaded from a file
// on disk reads only the file's first and last few kilobytes until then.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace jm::platform {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

  // Reads a WAV or OGG file (chosen by its content, not its name). On failure
  // returns null and puts a one-line reason in *error.
  static std::unique_ptr<AudioClip> Load(const std::filesystem::path& path, std::string* error);
  // Decodes a file already in memory; `name` is kept as the clip's name.
  static std::unique_ptr<AudioClip> Decode(std::string name, const std::vector<std::uint8_t>& bytes,
                                           std::string* error);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Sample frames (one sample per channel each).
  std::size_t frames() const { return decoded() ? samples_.size() / static_cast<std::size_t>(channels_) : frames_; }
  double length() const { return static_cast<double>(frames()) / sampleRate_; }
  // Interleaved samples.
  const std::vector<std::int16_t>& samples() const;
  bool decoded() const { return encoded_.empty() && source_.empty(); }

  // An OGG clip whose samples are decoded on first use.
  AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, std::vector<std::uint8_t> encoded);
  // The same, its encoded bytes read from `source` on first use.
  AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, std::filesystem::path source);

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  mutable std::vector<std::int16_t> samples_;
  mutable std::vector<std::uint8_t> encoded_;  // emptied once decoded
  mutable std::filesystem::path source_;       // the file still to read, emptied once read
  mutable std::size_t frames_ = 0;
};

}  // namespace jm::platform
