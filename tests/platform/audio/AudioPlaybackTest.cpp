/*
 * Plays generated tones through an AudioRig and checks each source's clock, the list of voices and
 * the energy of the mix. The flow is the same throughout: set up sources, play, run frames of 1/60
 * s, then read. Reading the energy also empties the capture, so many tests read once and throw the
 * result away before the stretch they want to measure. Cases on EveryBackend run with and without
 * a mixer, and energies are compared only where there is one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "platform/audio/AudioRig.h"
#include "support/LogCapture.h"

using namespace jm::platform;
using jm::test::AudioRig;

namespace {

// Every behaviour below must read the same with a mixer (loopback) and without.
class EveryBackend : public ::testing::TestWithParam<AudioBackendKind> {};

// The third argument names each case after its backend, so a failure says which one it was.
INSTANTIATE_TEST_SUITE_P(Audio, EveryBackend, ::testing::Values(AudioBackendKind::Loopback, AudioBackendKind::Headless),
                         [](const auto& info) { return std::string(ToString(info.param)); });

}  // namespace

TEST_P(EveryBackend, ClipAtPitchTwoEndsInHalfItsLength) {
  AudioRig rig(GetParam());
  ASSERT_EQ(rig.audio.backendKind(), GetParam());
  auto& src = rig.Source("s", &rig.AddTone("one second", 1.0, 440));
  src.pitch = 2;
  src.Play();
  EXPECT_TRUE(src.isPlaying());
  rig.Frames(15);  // 0.25 s of real time: half the clip
  EXPECT_NEAR(src.time(), 0.5, 0.02);
  // 29 frames at double pitch have used 0.967 s of the 1 s clip, and the two further frames below
  // bring it to 1.033 s. The end is thus caught within two frames.
  rig.Frames(14);  // 0.483 s
  EXPECT_TRUE(src.isPlaying());
  const double sounding = rig.Energy();
  rig.Frames(2);  // 0.517 s
  EXPECT_FALSE(src.isPlaying());
  EXPECT_TRUE(rig.audio.voices().empty());
  if (!rig.loopback()) return;
  // Throws away the last part of the tone, so the ten frames after it hold nothing but silence.
  rig.Energy();
  rig.Frames(10);
  EXPECT_GT(sounding, 0.005);
  EXPECT_EQ(rig.Energy(0), 0.0);
}

TEST_P(EveryBackend, LoopingClipKeepsPlayingPastItsEnd) {
  AudioRig rig(GetParam());
  auto& src = rig.Source("s", &rig.AddTone("short", 0.25, 440));
  src.loop = true;
  src.Play();
  rig.Frames(40);  // 0.667 s: the loop has wrapped twice
  EXPECT_TRUE(src.isPlaying());
  // 0.667 s less two rounds of 0.25 s leaves 0.167 s.
  EXPECT_NEAR(src.time(), 0.1667, 0.02);
  // Clearing the flag while it plays lets the current round finish: 0.167 s plus ten frames is
  // 0.333 s, past the 0.25 s end.
  src.loop = false;
  rig.Frames(10);
  EXPECT_FALSE(src.isPlaying());
}

TEST(AudioMix, PlayedOnceOverAPlayingClipMixesBoth) {
  AudioRig rig;
  ASSERT_TRUE(rig.loopback());
  auto& src = rig.Source("s", &rig.AddTone("bed", 2.0, 440));
  const AudioClip& hit = rig.AddTone("hit", 0.5, 660);
  src.Play();
  rig.Frames(20);
  const double alone = rig.Energy();
  src.PlayOnce(&hit);
  // 20 frames are 0.333 s, so the 0.5 s hit is still sounding when the two voices are counted.
  rig.Frames(20);
  const double both = rig.Energy();
  EXPECT_EQ(rig.audio.voices().size(), 2u);
  rig.Frames(20);  // the overlaid clip has ended, the clip goes on
  // Drops the stretch in which the hit ended, so that `after` measures the bed alone.
  rig.Energy();
  rig.Frames(20);
  const double after = rig.Energy();

  // Two unrelated tones of equal level carry twice the energy of one.
  EXPECT_NEAR(both / alone, 2.0, 0.2);
  EXPECT_NEAR(after / alone, 1.0, 0.1);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_EQ(rig.audio.voices().size(), 1u);
}

TEST(AudioMix, GroupVolumeAndMuteApplyToTheirSourcesOnly) {
  AudioRig rig;
  ASSERT_TRUE(rig.loopback());
  auto& music = rig.Source("music", &rig.AddTone("m", 5.0, 330), Audio::kMusic);
  auto& sfx = rig.Source("sfx", &rig.AddTone("e", 5.0, 550), Audio::kSfx);
  music.Play();
  sfx.Play();
  rig.Frames(10);
  // The two tones have the same amplitude, so each carries half of the energy.
  const double one = rig.Energy() / 2;  // one tone's share

  struct Step {
    const char* what;
    std::function<void()> apply;
    double tones;  // expected energy, in tones
  };
  // The steps build on each other, so their order matters. Energy goes with the square of the
  // gain: half volume leaves 0.25 of the music, unmuting the effects adds 1 to make 1.25, and
  // muting the effect source takes that 1 away again.
  const Step steps[] = {
      {"music group muted", [&] { rig.audio.SetGroupMuted(Audio::kMusic, true); }, 1},
      {"both groups muted", [&] { rig.audio.SetGroupMuted(Audio::kSfx, true); }, 0},
      {"music unmuted", [&] { rig.audio.SetGroupMuted(Audio::kMusic, false); }, 1},
      {"music group at half volume", [&] { rig.audio.SetGroupVolume(Audio::kMusic, 0.5f); }, 0.25},
      {"effects unmuted", [&] { rig.audio.SetGroupMuted(Audio::kSfx, false); }, 1.25},
      {"effect source muted", [&] { sfx.mute = true; }, 0.25},
  };
  for (const Step& step : steps) {
    step.apply();
    // Energy() leaves out the first 1/30 s, two of these ten frames, in which the change may still
    // be settling.
    rig.Frames(10);
    EXPECT_NEAR(rig.Energy() / one, step.tones, 0.08) << step.what;
    EXPECT_TRUE(music.isPlaying() && sfx.isPlaying()) << step.what;  // muted sources still run
  }
}

TEST(AudioMix, SpatialSourceIsPannedAndFadesWithDistanceFromTheListener) {
  AudioRig rig;
  ASSERT_TRUE(rig.loopback());
  auto& ears = rig.engine.scene().CreateObject("camera");
  ears.AddComponent<AudioListener>();
  ears.transform().SetPosition({3, 1.6f, -2});
  auto& src = rig.Source("s", &rig.AddTone("t", 5.0, 500));
  src.spatial = true;
  // Placed by the listener's own right-hand direction, so the test does not depend on which axis
  // that is.
  src.transform().SetPosition(ears.transform().position() + ears.transform().right() * 2.0f);
  src.Play();
  rig.Frames(10);
  auto [l, r] = rig.ChannelEnergy();
  EXPECT_GT(r, 3 * l) << "a source on the right sounds on the right";

  // The listener alone turns; the source stays where it is and ends up on the other side.
  ears.transform().SetEulerAngles({0, 180, 0});
  rig.Frames(10);
  std::tie(l, r) = rig.ChannelEnergy();
  EXPECT_GT(l, 3 * r) << "turning round puts it on the left";

  const Vec3 ahead = ears.transform().forward();
  src.transform().SetPosition(ears.transform().position() + ahead * 2.0f);
  // Two frames let the move settle and the next reading discards them, so `near` holds the steady
  // level. The same is done for `far`.
  rig.Frames(2);
  rig.Energy();
  rig.Frames(10);
  const double near = rig.Energy();
  src.transform().SetPosition(ears.transform().position() + ahead * 8.0f);
  rig.Frames(2);
  rig.Energy();
  rig.Frames(10);
  const double far = rig.Energy();
  // The gains differ by a factor of 4, and energy by its square, 16.
  EXPECT_NEAR(near / far, 16.0, 3.0) << "gain 1/2 at 2 m, 1/8 at 8 m";

  src.spatial = false;  // 2D: the same level and balance anywhere
  rig.Frames(2);
  // ChannelEnergy() skips nothing by itself, so the frames of the change are drained here first.
  rig.ChannelEnergy();
  rig.Frames(10);
  std::tie(l, r) = rig.ChannelEnergy();
  EXPECT_NEAR(l / r, 1.0, 0.05);
}

TEST(AudioMix, StoppingDeactivatingOrDestroyingASourceSilencesIt) {
  AudioRig rig;
  const AudioClip& tone = rig.AddTone("t", 5.0, 440);
  auto& a = rig.Source("a", &tone);
  auto& b = rig.Source("b", &tone);
  auto& c = rig.Source("c", &tone);
  for (AudioSource* s : {&a, &b, &c}) s->Play();
  rig.Frames(5);
  // Three ways to fall silent: stopped, object switched off, object destroyed. c must not be used
  // after this, so the checks below ask a and b and then the list of voices.
  a.Stop();
  b.object().SetActive(false);
  rig.engine.scene().Destroy(c.object());
  rig.Frames(2);
  rig.Energy();
  rig.Frames(10);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_FALSE(b.isPlaying());
  EXPECT_TRUE(rig.audio.voices().empty());
  EXPECT_EQ(rig.Energy(0), 0.0);
}

TEST(AudioDevice, WithoutASoundDeviceItLogsOnceAndRunsSilentWithTheSameState) {
  jm::test::LogCapture log;
  // The device name matches nothing, which makes the service fall back while it is being set up.
  AudioRig rig(AudioBackendKind::Device, "no such sound device");
  EXPECT_EQ(rig.audio.backendKind(), AudioBackendKind::Headless);
  EXPECT_EQ(log.Count("running silent"), 1);
  auto& src = rig.Source("s", &rig.AddTone("t", 0.5, 440));
  src.Play();
  // 29 frames are 0.483 s of the 0.5 s clip, and two more make 0.517 s: the silent clock ends it
  // when a mixer would.
  rig.Frames(29);
  EXPECT_TRUE(src.isPlaying());
  rig.Frames(2);
  EXPECT_FALSE(src.isPlaying());
}

TEST(AudioDevice, LosingTheDeviceMidClipCarriesOnHeadlessFromTheSameTime) {
  jm::test::LogCapture log;
  AudioRig rig;
  ASSERT_TRUE(rig.loopback());
  auto& src = rig.Source("s", &rig.AddTone("t", 1.0, 440));
  src.Play();
  rig.Frames(15);
  rig.audio.FallBackToHeadless("the sound device was lost");
  EXPECT_EQ(rig.audio.backendKind(), AudioBackendKind::Headless);
  EXPECT_EQ(log.Count("running silent"), 1);
  rig.Frames(15);
  // 0.25 s under the mixer and 0.25 s without it: the position is carried over, not started again.
  EXPECT_NEAR(src.time(), 0.5, 0.02);
  rig.Frames(29);
  EXPECT_TRUE(src.isPlaying());
  rig.Frames(2);
  EXPECT_FALSE(src.isPlaying());
}

TEST_P(EveryBackend, OutOfRangeSettingsAreClampedAlike) {
  AudioRig rig(GetParam());
  const AudioClip& tone = rig.AddTone("t", 2.0, 440);
  struct Case {
    float pitch, volume;
    float sentPitch, sentGain;
  };
  // Too low, too high and not a number. A NaN pitch becomes the normal 1, while a NaN volume
  // becomes silence.
  for (const Case& c : {Case{-1, 3, Audio::kMinPitch, 1}, Case{100, -2, Audio::kMaxPitch, 0}, Case{NAN, NAN, 1, 0}}) {
    auto& src = rig.Source("s", &tone);
    src.pitch = c.pitch;
    src.volume = c.volume;
    src.Play();
    rig.Frames(6);  // 0.1 s
    // The 2 s clip has to outlast 0.1 s at the highest pitch, or there would be no voice left to
    // look at.
    ASSERT_EQ(rig.audio.voices().size(), 1u);
    EXPECT_FLOAT_EQ(rig.audio.voices()[0].params.pitch, c.sentPitch) << c.pitch;
    EXPECT_FLOAT_EQ(rig.audio.voices()[0].params.gain, c.sentGain) << c.volume;
    EXPECT_NEAR(src.time(), 0.1 * c.sentPitch, 0.02) << c.pitch;
    // Removes this case's voice, so that voices()[0] belongs to the next case's source.
    rig.engine.scene().Destroy(src.object());
    rig.Frames(1);
  }
}
