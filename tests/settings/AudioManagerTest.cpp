/*
 * Drives an AudioManager inside a headless engine and judges it by the mixer's voices, the fields
 * of its sources and the captured log. Each test builds a Rig, fills in what it needs of the
 * manager's sound lists, then runs frames so that requests turn into voices. BGMOnStart is set
 * before the first frame, because the music starts from it without a call to PlayBGM. About sixty
 * frames make a second of game time, and the frame counts below rest on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <set>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneRegistry.h"
#include "settings/AudioManager.h"
#include "support/LogCapture.h"

using namespace jm;
using namespace jm::platform;

namespace {

// Makes a mono 16-bit sine of 440 Hz, a quarter of full scale at its peak. At 8000 samples a
// second, 0.5 seconds gives 4000 samples. The clip's ownership moves into audio, and callers keep
// only its address.
const AudioClip& AddTone(Audio& audio, const std::string& name, double seconds) {
  const int rate = 8000;
  std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440.0 * double(i) / rate));
  return audio.AddClip(std::make_unique<AudioClip>(name, rate, 1, std::move(s)));
}

// A headless engine with a manager whose three sources live on its own object.
struct Rig {
  Rig() : audio(engine.AddService<Audio>(Config())) {
    // A fixed seed makes draws from the shared generator repeat from run to run, so the checks on
    // random clips and pitches do not flicker.
    Random::Shared().Seed(99);
    engine.scene().BeginBatch();  // as a scene build does
    SceneObject& root = engine.scene().CreateObject("AudioManager");
    manager = &root.AddComponent<AudioManager>();
    manager->BGMSource = root.AddComponent<AudioSource>();
    // Only the music source is given a group. The other two keep the default one, and the mute
    // test below relies on that being the effects' group.
    manager->BGMSource->group = Audio::kMusic;
    manager->SFXSource = Source(root, "SFX");
    manager->ghostEffectSource = Source(root, "Ghost");
    manager->ghostEffectSource->clip = &AddTone(audio, "ghost", 4.0);
    manager->ghostEffectSource->loop = true;
    manager->volumeGhostEffect = 0.8f;
    engine.scene().EndBatch();
  }
  // The instance pointer is static and outlives the engine, so it is cleared here, before the
  // members are destroyed. Otherwise the next Rig would start with a pointer to a manager that is
  // gone.
  ~Rig() { AudioManager::instance = nullptr; }
  static AudioConfig Config() {
    AudioConfig c;
    c.backend = AudioBackendKind::Headless;
    return c;
  }
  // Puts the source on a child object of root, while the music source sits on root itself.
  AudioSource& Source(SceneObject& root, const char* name) {
    return engine.scene().CreateObject(name, &root).AddComponent<AudioSource>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  // Counts the voices now playing for one source. A source can have many at once, since
  // overlapping effects each get their own. The source is matched by address and never
  // dereferenced.
  int VoicesOf(const AudioSource& s) const {
    int n = 0;
    for (const AudioVoice& v : audio.voices()) n += v.source.get() == &s && v.playing;
    return n;
  }

  // Must stay declared before audio: members are initialised in this order, and audio's
  // initialiser already calls engine.AddService.
  Engine engine;
  Audio& audio;
  AudioManager* manager = nullptr;
};

}  // namespace

TEST(AudioManager, APlaylistOfThreeKeepsPlayingARandomClipAfterEachEnds) {
  Rig rig;
  BGM list{"Malam", {&AddTone(rig.audio, "a", 0.5), &AddTone(rig.audio, "b", 0.5), &AddTone(rig.audio, "c", 0.5)}};
  rig.manager->BGMSounds = {list};
  rig.manager->BGMOnStart = "Malam";
  std::set<const AudioClip*> heard;
  int silentFrames = 0;
  // 600 frames are about ten seconds, so about twenty clips of half a second play in turn. That is
  // where the limit of 20 silent frames below comes from.
  for (int i = 0; i < 600; ++i) {
    rig.Frames(1);
    heard.insert(rig.manager->BGMSource->clip);
    silentFrames += !rig.manager->BGMSource->isPlaying();
  }
  // A null clip would count as a fourth entry, so this also proves that the source had a clip from
  // the first frame on.
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_FALSE(rig.manager->BGMSource->loop);
  EXPECT_LE(silentFrames, 20);  // at most the frame at each clip's end
}

TEST(AudioManager, AOneClipPlaylistLoopsOnItsSource) {
  Rig rig;
  rig.manager->BGMSounds = {BGM{"Sunyi", {&AddTone(rig.audio, "drone", 0.5)}}};
  rig.manager->BGMOnStart = "Sunyi";
  // Two seconds against a clip of half a second: the source can still be playing at the end only
  // if the clip repeats.
  rig.Frames(120);
  EXPECT_TRUE(rig.manager->BGMSource->loop);
  EXPECT_TRUE(rig.manager->BGMSource->isPlaying());
}

TEST(AudioManager, UnknownNamesWarnAndPlayNothing) {
  Rig rig;
  test::LogCapture log;
  rig.manager->SFXSounds = {SFX{"Petir", {&AddTone(rig.audio, "thunder", 1)}}};
  rig.manager->PlayBGM("Hilang");
  rig.manager->PlaySFX("petir");  // names are compared with their case
  rig.Frames(1);
  EXPECT_TRUE(log.Contains("BGM: Hilang Not Found"));
  EXPECT_TRUE(log.Contains("SFX: petir Not Found"));
  EXPECT_EQ(rig.manager->currentBGM, nullptr);
  EXPECT_EQ(rig.VoicesOf(*rig.manager->SFXSource), 0);
}

TEST(AudioManager, EffectsPlayOverEachOtherAtPitchOneOrARandomPitch) {
  Rig rig;
  rig.manager->SFXSounds = {SFX{"Open Door", {&AddTone(rig.audio, "door1", 1), &AddTone(rig.audio, "door2", 1)}},
                            SFX{"Screaming", {&AddTone(rig.audio, "scream", 1)}}};
  rig.Frames(1);
  rig.manager->PlaySFX("Screaming", false);
  EXPECT_EQ(rig.manager->SFXSource->pitch, 1.0f);
  // Both start outside the allowed range on the wrong side, so the first pitch drawn replaces them
  // both.
  float lo = 2, hi = 0;
  for (int i = 0; i < 200; ++i) {
    rig.manager->PlaySFX("Open Door", true);
    lo = std::min(lo, rig.manager->lastPitch());
    hi = std::max(hi, rig.manager->lastPitch());
  }
  // The range is 1 plus or minus 0.125. The first two checks hold the draws inside it, and the
  // next two make sure that 200 draws spread close to both ends, which a constant pitch would
  // fail.
  EXPECT_GE(lo, 0.875f);
  EXPECT_LE(hi, 1.125f);
  EXPECT_LT(lo, 0.9f);
  EXPECT_GT(hi, 1.1f);
  rig.Frames(1);
  // One scream and 200 doors. No frame runs between the calls and each tone lasts a second, so
  // none has ended and none may have cut off another.
  EXPECT_EQ(rig.VoicesOf(*rig.manager->SFXSource), 201);
}

TEST(AudioManager, AnEffectWithoutClipsStaysSilentAndSaysSoOnce) {
  Rig rig;
  test::LogCapture log;
  rig.manager->SFXSounds = {SFX{"Walking", {}}};
  for (int i = 0; i < 3; ++i) rig.manager->PlaySFX("Walking", true);
  rig.Frames(1);
  // The name is known here but its clip list is empty, which is a different message from an
  // unknown name. Three calls must leave one line in the log, so a repeated effect such as a
  // footstep cannot flood it.
  EXPECT_EQ(log.Count("SFX: Walking has no clips"), 1);
  EXPECT_EQ(rig.VoicesOf(*rig.manager->SFXSource), 0);
}

TEST(AudioManager, TheGhostEffectFadesOverOneSecondOfGameTimeAfterAPause) {
  Rig rig;
  rig.Frames(1);
  AudioSource& ghost = *rig.manager->ghostEffectSource;
  rig.manager->PlayGhostEffect();
  EXPECT_FLOAT_EQ(ghost.volume, 0.8f);
  Time::SetTimeScale(0);
  rig.Frames(1);  // the pause is on before the fade is asked for
  rig.manager->StopGhostEffect();
  // Two seconds' worth of frames at time scale 0: a fade counted in real time would be over by
  // now, so the unchanged volume shows that it waits for game time.
  rig.Frames(120);
  EXPECT_FLOAT_EQ(ghost.volume, 0.8f);
  EXPECT_TRUE(ghost.isPlaying());
  Time::SetTimeScale(1);
  rig.Frames(30);
  // Thirty frames are half of the one-second fade, so 0.8 has fallen to 0.4. A frame takes off
  // about 0.013, so the tolerance allows for roughly two frames.
  EXPECT_NEAR(ghost.volume, 0.4f, 0.03f);
  // 62 frames in all, just past the full second, after which the source must be stopped and not
  // merely silent.
  rig.Frames(32);
  EXPECT_EQ(ghost.volume, 0.0f);
  EXPECT_FALSE(ghost.isPlaying());
}

TEST(AudioManager, TheFirstManagerSurvivesASceneLoadAndKeepsTheMusicGoing) {
  Rig rig;
  rig.manager->BGMSounds = {BGM{"Malam", {&AddTone(rig.audio, "long", 30)}}};
  rig.manager->BGMOnStart = "Malam";
  SceneRegistry registry;
  // The new scene brings a manager of its own with another BGMOnStart. It must give way to the one
  // already there and not start its music.
  registry.Add("Other", [](Scene& scene, Engine&) {
    scene.CreateObject("AudioManager").AddComponent<AudioManager>().BGMOnStart = "Lain";
  });
  rig.engine.SetSceneRegistry(&registry);
  rig.Frames(60);
  const double before = rig.manager->BGMSource->time();
  rig.engine.LoadScene("Other");
  rig.Frames(60);
  ASSERT_EQ(AudioManager::instance, rig.manager);
  EXPECT_TRUE(rig.manager->BGMSource->isPlaying());
  // Another second has passed, so the playhead must be about a second further on. Music restarted
  // by the load would stand near where it was before and fail. The 30-second clip is long enough
  // not to wrap in between.
  EXPECT_GT(rig.manager->BGMSource->time(), before + 0.9);
}

TEST(AudioManager, ARandomPitchGoesOnItsOwnVoiceAndNeverRetunesOneStillPlaying) {
  Rig rig;
  rig.manager->SFXSounds = {SFX{"Screaming", {&AddTone(rig.audio, "scream", 3)}},
                            SFX{"Walking", {&AddTone(rig.audio, "step", 0.3)}}};
  rig.Frames(1);
  rig.manager->PlaySFX("Screaming", false);
  rig.Frames(1);
  // The newest voice is last in the list. Its id is kept, not its address, because the list
  // changes as steps start and end.
  const std::uint32_t scream = rig.audio.voices().back().id;
  // Twenty steps of three frames take about one second, well inside the three-second scream. Each
  // step lasts some 18 frames, so steps also overlap each other.
  for (int i = 0; i < 20; ++i) {
    rig.manager->PlaySFX("Walking", true);
    rig.Frames(3);
    const AudioVoice* v = rig.audio.FindVoice(scream);
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->params.pitch, 1.0f) << "step " << i;
    EXPECT_FLOAT_EQ(rig.audio.voices().back().params.pitch, rig.manager->lastPitch());
  }
}

TEST(AudioManager, MuteAndVolumeReachEverySoundOfTheirGroup) {
  Rig rig;
  rig.manager->SFXSounds = {SFX{"Petir", {&AddTone(rig.audio, "thunder", 5)}}};
  rig.manager->BGMSounds = {BGM{"Malam", {&AddTone(rig.audio, "music", 5)}}};
  rig.manager->BGMOnStart = "Malam";
  // A visitor's voice: its own positional source in the effects' group.
  AudioSource& voice = rig.engine.scene().CreateObject("VoiceChannel").AddComponent<AudioSource>();
  voice.clip = &AddTone(rig.audio, "line", 5);
  rig.Frames(1);
  voice.Play();
  rig.manager->PlayGhostEffect();
  rig.manager->PlaySFX("Petir");
  rig.Frames(1);
  // Gives the gain of the source's first voice, or -1 if it has none, so that a missing voice
  // cannot pass for a muted one at 0.
  const auto gain = [&](const AudioSource& s) {
    for (const AudioVoice& v : rig.audio.voices())
      if (v.source.get() == &s) return v.params.gain;
    return -1.0f;
  };
  AudioSource& ghost = *rig.manager->ghostEffectSource;
  AudioSource& music = *rig.manager->BGMSource;
  AudioSource& sfx = *rig.manager->SFXSource;
  rig.manager->SetSFXVolume(0.5f);
  rig.manager->SetBGMVolume(0.25f);
  rig.Frames(1);
  // The source's own volume is multiplied by its group's: 0.8 from volumeGhostEffect times 0.5
  // makes 0.4.
  EXPECT_NEAR(gain(ghost), 0.8f * 0.5f, 1e-5f);
  EXPECT_NEAR(gain(voice), 0.5f, 1e-5f);
  EXPECT_NEAR(gain(sfx), 0.5f, 1e-5f);
  EXPECT_NEAR(gain(music), 0.25f, 1e-5f);
  rig.manager->ToggleMuteSFX();
  rig.Frames(1);
  for (const AudioSource* s : {&ghost, &voice, &sfx}) EXPECT_EQ(gain(*s), 0.0f) << s->object().name();
  EXPECT_NEAR(gain(music), 0.25f, 1e-5f);
  rig.manager->ToggleMuteBGM();
  rig.manager->ToggleMuteSFX();
  rig.Frames(1);
  EXPECT_EQ(gain(music), 0.0f);
  // Unmuting brings back 0.4, so the mute must leave the group's volume of 0.5 as it was.
  EXPECT_NEAR(gain(ghost), 0.8f * 0.5f, 1e-5f);
  rig.manager->ToggleMuteBGM();
  rig.manager->SetSFXVolume(1);
  rig.manager->SetBGMVolume(1);
}
