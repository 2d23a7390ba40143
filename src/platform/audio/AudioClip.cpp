/*
 * Turns WAV and OGG Vorbis files into mono or stereo clips of 16-bit samples. WAV data is
 * converted at load, while an OGG is only measured for rate, channels and length and is decoded by
 * the first call to samples(). Load first tries to measure an OGG from its two ends, keeping just
 * the path, and otherwise reads the whole file and picks a decoder by its leading bytes. Since
 * samples() fills the clip in from a const method without a lock, first calls from several threads
 * need guarding by the caller.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/store/TextFile.h"

namespace jm::platform {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian: the bytes 44 AC 00 00 give 0xAC44, or 44100. The top byte is widened to unsigned
// first, because shifting 0x80 or more by 24 would not fit in an int.
std::uint32_t ReadU32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Returns false whatever happens, so a caller can report and leave in one statement; error may be
// null. Reject does the same for functions that return a clip.
bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}
std::unique_ptr<AudioClip> Reject(std::string* error, std::string reason) {
  Fail(error, std::move(reason));
  return nullptr;
}

struct WavFormat {
  int tag = 0, channels = 0, rate = 0, bits = 0;
};

// One sample of any supported layout, scaled to 16 bits.
std::int16_t ConvertSample(const std::uint8_t* p, const WavFormat& f) {
  if (f.tag == 3) {  // IEEE float
    float v;
    std::memcpy(&v, p, 4);
    // NaN and infinity become silence here, since lround has no defined result for them.
    if (!std::isfinite(v)) v = 0;
    // Values past full scale are clipped: 1.5 gives 32767 and -2 gives -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  }
  switch (f.bits) {
    // 8-bit WAV samples are unsigned with 128 as silence: 128 gives 0, 255 gives 32512 and 0 gives
    // -32768.
    case 8: return static_cast<std::int16_t>((p[0] - 128) << 8);
    case 16: return static_cast<std::int16_t>(ReadU16(p));
    // Only the top two bytes are kept: 0x123456, stored as 56 34 12, becomes 0x1234. The 32-bit
    // case below likewise drops its two low bytes.
    case 24: return static_cast<std::int16_t>(p[1] | (p[2] << 8));
    default: return static_cast<std::int16_t>(p[2] | (p[3] << 8));
  }
}

bool ParseFormat(const std::uint8_t* p, std::uint32_t size, WavFormat& f, std::string* error) {
  // Sixteen bytes cover the fields read below; the sub-format tag needs 26, hence its own size
  // test.
  if (size < 16) return Fail(error, "WAV format chunk too short");
  f.tag = ReadU16(p);
  f.channels = ReadU16(p + 2);
  f.rate = static_cast<int>(ReadU32(p + 4));
  f.bits = ReadU16(p + 14);
  if (f.tag == 0xFFFE && size >= 26) f.tag = ReadU16(p + 24);  // extensible: the sub-format's tag
  const bool pcm = f.tag == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool flt = f.tag == 3 && f.bits == 32;
  if (!pcm && !flt) return Fail(error, "unsupported WAV encoding");
  if (f.channels < 1 || f.channels > 2) return Fail(error, "WAV must be mono or stereo");
  if (f.rate < 1000 || f.rate > 384000) return Fail(error, "WAV sample rate out of range");
  return true;
}

std::unique_ptr<AudioClip> DecodeWav(std::string name, const Bytes& b, std::string* error) {
  WavFormat f;
  const std::uint8_t* data = nullptr;
  std::uint32_t dataSize = 0;
  // Walks the chunks that follow the 12-byte RIFF header, which DecodeOwned has already checked.
  // It goes on only while a full 8-byte chunk header fits.
  for (std::size_t pos = 12; pos + 8 <= b.size();) {
    const std::uint32_t size = ReadU32(&b[pos + 4]);
    const std::uint8_t* body = &b[pos + 8];
    const std::size_t available = b.size() - pos - 8;
    if (!std::memcmp(&b[pos], "fmt ", 4)) {
      if (size > available) return Reject(error, "WAV format chunk truncated");
      if (!ParseFormat(body, size, f, error)) return nullptr;
    } else if (!std::memcmp(&b[pos], "data", 4)) {
      // The size comes from the file, so it is compared with the bytes really left before the
      // samples are read through it.
      if (size > available) return Reject(error, "WAV data truncated");
      data = body;
      dataSize = size;
      // The walk ends at the data chunk, so a format chunk placed after it is not seen and the
      // file is rejected.
      break;
    }
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    pos += 8 + static_cast<std::size_t>(size) + (size & 1);
  }
  if (!f.channels) return Reject(error, "WAV has no format chunk");
  if (!data) return Reject(error, "WAV has no data chunk");
  const std::size_t bytesPerSample = static_cast<std::size_t>(f.bits) / 8;
  // Rounds down to whole frames: 10 bytes of 16-bit stereo are 5 samples, of which 4 are kept.
  const std::size_t count = dataSize / bytesPerSample / f.channels * f.channels;
  if (count == 0) return Reject(error, "WAV holds no samples");
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) samples[i] = ConvertSample(data + i * bytesPerSample, f);
  return std::make_unique<AudioClip>(std::move(name), f.rate, f.channels, std::move(samples));
}

// Rate and channels from the identification header; frames from the granule
// position of the last page. Reading these costs nothing next to a decode.
// `head` is the file's start, `tail` its end (both may be the whole file).
bool MeasureOgg(const Bytes& head, const Bytes& tail, int& rate, int& channels, std::size_t& frames) {
  static const std::uint8_t kIdent[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
  const Bytes& h = head;
  const std::size_t headEnd = std::min<std::size_t>(h.size(), 128);
  const auto ident = std::search(h.begin(), h.begin() + headEnd, std::begin(kIdent), std::end(kIdent));
  // `at` is the first byte after the marker. Four version bytes follow, then one for channels and
  // four for the rate, so 9 bytes must be present.
  const std::size_t at = static_cast<std::size_t>(ident - h.begin()) + sizeof kIdent;
  if (ident == h.begin() + headEnd || at + 9 > h.size()) return false;
  channels = h[at + 4];
  // A rate too large for int turns negative, which the callers refuse along with 0.
  rate = static_cast<int>(h[at + 5] | h[at + 6] << 8 | h[at + 7] << 16 | static_cast<std::uint32_t>(h[at + 8]) << 24);
  const Bytes& b = tail;
  // Searches backwards so that the last page is met first. Starting 14 bytes before the end keeps
  // the granule field, bytes 6 to 13 of the page, inside the buffer.
  for (std::size_t i = b.size() >= 14 ? b.size() - 14 : 0; i > 0; --i) {
    if (std::memcmp(&b[i], "OggS", 4) != 0) continue;
    std::uint64_t granule = 0;
    for (int k = 7; k >= 0; --k) granule = granule << 8 | b[i + 6 + k];
    frames = static_cast<std::size_t>(granule);
    // Zero and values from 2^40 up are refused; that includes the all-ones granule Ogg uses for a
    // page on which no packet ends.
    return granule > 0 && granule < (1ull << 40);
  }
  return false;
}

// Takes the file's bytes: the clip keeps them until its first use.
std::unique_ptr<AudioClip> DecodeOgg(std::string name, Bytes&& b, std::string* error) {
  int rate = 0, channels = 0;
  std::size_t frames = 0;
  if (!MeasureOgg(b, b, rate, channels, frames) || rate <= 0) return Reject(error, "not a readable OGG Vorbis stream");
  if (channels < 1 || channels > 2) return Reject(error, "OGG must be mono or stereo");
  // The samples are decoded when the clip is first used.
  return std::make_unique<AudioClip>(std::move(name), rate, channels, frames, std::move(b));
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  assert(sampleRate_ > 0 && (channels_ == 1 || channels_ == 2));
}

// Until samples() runs, samples_ is empty and frames_ is the length measured from the stream.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
                     std::vector<std::uint8_t> encoded)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), encoded_(std::move(encoded)),
      frames_(frames) {
  assert(sampleRate_ > 0 && (channels_ == 1 || channels_ == 2));
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, std::filesystem::path source)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), source_(std::move(source)), frames_(frames) {
  assert(sampleRate_ > 0 && (channels_ == 1 || channels_ == 2));
}

// A clip is in one of three states: source_ set means the file is still to be read, encoded_
// filled means it is still to be decoded, and neither means samples_ is final. One call passes
// through whichever steps remain.
const std::vector<std::int16_t>& AudioClip::samples() const {
  if (!source_.empty()) {
    const FileText file = TextFile::Load(source_, FileLimits::kAsset);
    if (!file.ok()) Log::Warning("Sound '{}' could not be read again ({}); it plays as silence", name_, file.reason);
    encoded_.assign(file.text.begin(), file.text.end());
    // Cleared even after a failed read, so the file is not tried again and the warning appears
    // once.
    source_.clear();
    if (encoded_.empty()) {
      frames_ = 0;
      return samples_;
    }
  }
  if (encoded_.empty()) return samples_;
  int channels = 0, rate = 0;
  short* out = nullptr;
  const int n = stb_vorbis_decode_memory(encoded_.data(), static_cast<int>(encoded_.size()), &channels, &rate, &out);
  // The channel count must match the one the clip was built with, because frames_ and the sample
  // layout depend on it.
  if (n > 0 && out && channels == channels_) {
    // The decoder returns frames, not samples: 1000 stereo frames are 2000 values.
    samples_.assign(out, out + static_cast<std::size_t>(n) * channels);
  } else {
    Log::Warning("Sound '{}' could not be decoded; it plays as silence", name_);
    samples_.clear();
  }
  // The decoder allocates this buffer with malloc, so it is released here whether or not the
  // result was used.
  std::free(out);
  encoded_.clear();
  // clear() alone would keep the capacity and so hold the compressed bytes in memory beside the
  // decoded ones.
  encoded_.shrink_to_fit();
  // The decoded length replaces the measured one, and becomes 0 if decoding failed.
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
  return samples_;
}

namespace {
std::unique_ptr<AudioClip> DecodeOwned(std::string name, Bytes&& bytes, std::string* error) {
  if (bytes.size() >= 12 && !std::memcmp(bytes.data(), "RIFF", 4) && !std::memcmp(bytes.data() + 8, "WAVE", 4))
    return DecodeWav(std::move(name), bytes, error);
  if (bytes.size() >= 4 && !std::memcmp(bytes.data(), "OggS", 4))
    return DecodeOgg(std::move(name), std::move(bytes), error);
  return Reject(error, "neither a WAV nor an OGG file");
}
}  // namespace

std::unique_ptr<AudioClip> AudioClip::Decode(std::string name, const Bytes& bytes, std::string* error) {
  // Copies the caller's bytes, because DecodeOwned may move its buffer into the clip.
  return DecodeOwned(std::move(name), Bytes(bytes), error);
}

namespace {
// The identification header lies in the first page; the last page is
// usually a few kilobytes (a longer one is read whole).
constexpr std::size_t kOggHead = 512, kOggTail = 4096;

// `n` bytes of the file from `at`; false when they could not all be read.
bool ReadSpan(int fd, std::uintmax_t at, std::size_t n, Bytes& out) {
  out.resize(n);
  std::size_t done = 0;
  // pread may deliver less than asked, so it is repeated from where it stopped; an error or the
  // end of the file gives up.
  while (done < n) {
    const ssize_t got = ::pread(fd, out.data() + done, n - done, static_cast<off_t>(at + done));
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// An OGG file on disk measured from its first and last few kilobytes, its
// bytes left to read on first use. Null when the file is not one, or its last
// page lies further back (then it is read whole).
std::unique_ptr<AudioClip> MeasureOggFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (RuntimeFromPackage() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // A file must exceed 512 + 4096 = 4608 bytes, so the two spans do not overlap and size -
  // kOggTail cannot wrap below zero.
  if (ec || size <= kOggHead + kOggTail || size > FileLimits::kAsset) return nullptr;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  Bytes head, tail;
  // The tail is read only once the head has proved to be an Ogg page, which spares other files the
  // second read.
  const bool read = ReadSpan(fd, 0, kOggHead, head) && std::memcmp(head.data(), "OggS", 4) == 0 &&
                    ReadSpan(fd, size - kOggTail, kOggTail, tail);
  ::close(fd);
  if (!read) return nullptr;
  int rate = 0, channels = 0;
  std::size_t frames = 0;
  if (!MeasureOgg(head, tail, rate, channels, frames) || rate <= 0 || channels < 1 || channels > 2) return nullptr;
  return std::make_unique<AudioClip>(path.filename().string(), rate, channels, frames, path);
}
}  // namespace

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path, std::string* error) {
  // Null here is no error: the full read below then either loads the file or supplies the reason
  // for the failure.
  if (auto measured = MeasureOggFile(path)) return measured;
  const FileText file = TextFile::Load(path, FileLimits::kAsset);
  if (!file.ok()) return Reject(error, "cannot read the file: " + file.reason);
  return DecodeOwned(path.filename().string(), Bytes(file.text.begin(), file.text.end()), error);
}

}  // namespace jm::platform
