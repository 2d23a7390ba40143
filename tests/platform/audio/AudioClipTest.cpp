/*
 * Builds small sound files byte by byte, then checks what the clip loader makes of them: which
 * layouts decode, what a bad or absent file leads to and when a long OGG is really read.
 * HalfScaleWav makes the bytes, which go straight to AudioClip::Decode or through Write into a
 * temporary folder that an AudioRig uses as its sound folder. Every WAV sample sits at half scale,
 * so whatever the layout, the decoded value has to be near 16384.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/audio/AudioRig.h"
#include "platform/core/Paths.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace jm::platform;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low `bytes` bytes of v, lowest first, as WAV wants them: 22050 is 0x5622, so two
// bytes give 22 56.
void Put(Bytes& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// The tag needs at least four characters; its terminating zero is not written.
void Put(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A WAV file of `frames` frames, every sample at +half scale in the given layout.
Bytes HalfScaleWav(int tag, int bits, int channels, int frames, std::uint32_t claimedDataBytes = 0) {
  const int bytesPerSample = bits / 8;
  Bytes data;
  for (int i = 0; i < frames * channels; ++i) {
    // Format tag 3 is floating point, so the bits of 0.5f are copied as they are.
    if (tag == 3) {
      const float v = 0.5f;
      std::uint32_t u;
      std::memcpy(&u, &v, 4);
      Put(data, u, 4);
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128, so half scale is 64 above it.
      data.push_back(128 + 64);
    } else {
      // Half of the largest signed value: bit 14 for 16 bits (16384), bit 22 for 24 bits
      // (4194304).
      Put(data, 1u << (bits - 2), bytesPerSample);
    }
  }
  Bytes b;
  Put(b, "RIFF");
  // The 36 bytes are "WAVE" (4), the whole format chunk (8 + 16) and the header of the data chunk
  // (8).
  Put(b, static_cast<std::uint32_t>(36 + data.size()), 4);
  Put(b, "WAVE");
  Put(b, "fmt ");
  Put(b, 16, 4);
  Put(b, tag, 2);
  Put(b, channels, 2);
  Put(b, 22050, 4);
  Put(b, 22050 * channels * bytesPerSample, 4);
  Put(b, channels * bytesPerSample, 2);
  Put(b, bits, 2);
  Put(b, "data");
  // A claimed size lets the header promise more than the file holds; 0 means the true size. The
  // RIFF size above keeps to the true one.
  Put(b, claimedDataBytes ? claimedDataBytes : static_cast<std::uint32_t>(data.size()), 4);
  for (std::uint8_t byte : data) b.push_back(byte);
  return b;
}

void Write(const std::filesystem::path& path, const Bytes& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // file can be read at once.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

TEST(AudioClip, DecodesEveryWavLayoutToSixteenBits) {
  struct Case {
    const char* what;
    int tag, bits, channels;
  };
  for (const Case& c : {Case{"16-bit stereo", 1, 16, 2}, Case{"8-bit mono", 1, 8, 1}, Case{"24-bit mono", 1, 24, 1},
                        Case{"float mono", 3, 32, 1}}) {
    std::string error;
    auto clip = AudioClip::Decode(c.what, HalfScaleWav(c.tag, c.bits, c.channels, 441), &error);
    ASSERT_TRUE(clip) << c.what << ": " << error;
    EXPECT_EQ(clip->channels(), c.channels) << c.what;
    EXPECT_EQ(clip->sampleRate(), 22050) << c.what;
    EXPECT_DOUBLE_EQ(clip->length(), 0.02) << c.what;
    // A difference of 2 leaves room for rounding when other sample sizes are brought to 16 bits.
    EXPECT_NEAR(clip->samples()[0], 16384, 2) << c.what;
  }
}

TEST(AudioClip, MissingOrCorruptFileLogsOneWarningAndPlaysNothing) {
  jm::test::TempDir dir("audio");
  // Holds 200 bytes of samples under a header that claims 44100.
  Write(dir / "truncated.wav", HalfScaleWav(1, 16, 1, 100, 44100));
  Write(dir / "bad format.wav", HalfScaleWav(1, 12, 1, 100));
  Bytes text;
  Put(text, "text");
  Put(text, " in ");
  Write(dir / "text.ogg", text);
  Bytes fakeOgg;
  Put(fakeOgg, "OggS");
  // Starts with the right four letters, so a look at the start is not enough to turn it down.
  fakeOgg.resize(4000, 0x5a);
  Write(dir / "garbled.ogg", fakeOgg);
  Write(dir / "good.wav", HalfScaleWav(1, 16, 1, 22050));

  jm::test::LogCapture log;
  jm::test::AudioRig rig(AudioBackendKind::Loopback, {}, dir.path());
  // Four files that cannot be decoded, two names with no file, and two that lead out of the sound
  // folder; the three message counts below are these 4, 2 and 2.
  for (const char* name : {"truncated.wav", "bad format.wav", "text.ogg", "garbled.ogg", "absent.ogg", "absent",
                           "../audio/good.wav", "/etc/hostname"}) {
    EXPECT_EQ(rig.audio.Clip(name), nullptr) << name;
    EXPECT_EQ(rig.audio.Clip(name), nullptr) << name;  // asked again: no second warning
    auto& src = rig.Source(name, rig.audio.Clip(name));
    src.Play();
    src.PlayOnce(rig.audio.Clip(name));
    EXPECT_FALSE(src.isPlaying()) << name;
    // The quotes are part of the search, or 'absent' could be found in the message about another
    // name.
    EXPECT_EQ(log.Count(fmt::format("'{}'", name)), 1) << name;
  }
  rig.Frames(10);
  EXPECT_EQ(rig.Energy(0), 0.0);
  EXPECT_EQ(log.Count("not found in"), 2);
  EXPECT_EQ(log.Count("Audio: cannot read sound file"), 4);
  EXPECT_EQ(log.Count("is not a name inside the sound folder"), 2);

  // The good file beside them plays, found with or without its extension or by
  // its path, and is loaded only once.
  ASSERT_NE(rig.audio.Clip("good"), nullptr);
  // Equal pointers show that both ways of asking lead to one loaded clip.
  EXPECT_EQ(rig.audio.Clip("good"), rig.audio.ClipFromFile(dir / "good.wav"));
  EXPECT_EQ(rig.audio.ClipFromFile(dir / "absent.ogg"), nullptr);
  EXPECT_EQ(log.Count("not found in"), 2);
  rig.Source("good", rig.audio.Clip("good.wav")).Play();
  rig.Frames(10);
  if (rig.loopback()) {
    EXPECT_GT(rig.Energy(), 0.01);
  }
}

// A long OGG on disk is measured from its ends at load and read whole only
// when first played, to the same sound; gone by then, it plays as silence.
TEST(AudioClip, AnOggOnDiskIsReadWholeOnlyWhenFirstPlayed) {
  const std::filesystem::path music = RuntimePath("sounds/music_malam_1.ogg");
  ASSERT_TRUE(std::filesystem::is_regular_file(music));
  std::ifstream in(music, std::ios::binary);
  const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
  std::string error;
  const auto whole = AudioClip::Decode("whole", bytes, &error);
  ASSERT_NE(whole, nullptr) << error;

  jm::test::TempDir dir("audio");
  for (const char* name : {"kept.ogg", "gone.ogg"}) Write(dir / name, bytes);
  const auto kept = AudioClip::Load(dir / "kept.ogg", &error);
  const auto gone = AudioClip::Load(dir / "gone.ogg", &error);
  ASSERT_NE(kept, nullptr) << error;
  ASSERT_NE(gone, nullptr) << error;
  // Has to come before samples(), which is what makes the clip read its file.
  EXPECT_FALSE(kept->decoded());
  EXPECT_EQ(kept->frames(), whole->frames());
  EXPECT_EQ(kept->sampleRate(), whole->sampleRate());
  EXPECT_EQ(kept->channels(), whole->channels());
  EXPECT_EQ(kept->samples(), whole->samples());

  // Removed after the load has measured it but before its samples are first asked for.
  std::filesystem::remove(dir / "gone.ogg");
  jm::test::LogCapture log;
  EXPECT_TRUE(gone->samples().empty());
  EXPECT_EQ(log.Count("'gone.ogg' could not be read again"), 1);
  // The length measured at load is given up, so the clip is an empty one from here on.
  EXPECT_EQ(gone->length(), 0.0);
}
