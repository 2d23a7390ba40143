// The lightning of the real "Gameplay" scene, measured headless on the values the
// sky drives every frame: the sky's exposure and the sun's intensity.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "events/PetirSkybox.h"
#include "settings/ScareIntensity.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "settings/AudioManager.h"
#include "settings/SettingsService.h"
#include "support/GameplayFixture.h"

namespace jm::test {
namespace {

using namespace jm::platform;

// Plays the Gameplay scene frame by frame at a chosen scare level and seed, and judges the
// lightning from the recorded exposure, sun and strike counter. Record must run first, since it
// loads the scene and sets the sun's resting intensity that Strikes compares against; Strikes then
// groups the samples into strikes, and the jump and flash measures reduce them to one number each.
// A second test checks how stored preference values are read back, without loading the scene.
struct Sample {
  float exposure, sun;
  int strikes;
};

// A strike as seen in the samples: the thunder's frame, the first frame at rest
// again, and the flashes (the sun rising clear of its rest) in between.
struct Strike {
  int start = 0, end = 0;
  std::vector<int> flashes;
};

class Lightning : public GameplayFixture {
 protected:
  Lightning() : GameplayFixture("petir") {}

  // Each call starts from a new engine and a reset preference store, with the level written before
  // the scene loads. The petir pointer belongs to that engine, so it holds only until the next
  // call.
  std::vector<Sample> Record(ScareLevel level, std::uint64_t seed, double seconds) {
    engine.reset();
    PrefsStore::ResetShared();
    ScareIntensity::Write(level);
    NewEngine(seed);
    EXPECT_TRUE(LoadGameplay());
    Frames(1);
    petir = engine->scene().FindComponent<PetirSkybox>();
    EXPECT_NE(petir, nullptr);
    // Read after one frame and before the first strike; a value taken during a flash would make
    // every later rest test wrong.
    rest = petir->sunLight->intensity;
    std::vector<Sample> out;
    for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
      Frames(1);
      out.push_back({petir->skyboxMaterial->GetFloat(PetirSkybox::kExposure), petir->sunLight->intensity,
                     petir->strikes});
      // The volume is read in the very frame the counter changes, while the new voice is still in
      // the list. Later strikes overwrite it.
      if (out.size() > 1 && out.back().strikes != out[out.size() - 2].strikes) thunder = ThunderVolume();
    }
    return out;
  }
  // Frames are numbered from the scene's first.
  std::vector<Strike> Strikes(const std::vector<Sample>& s) const {
    std::vector<Strike> out;
    // Exact equality is intended: a strike counts as over only once both values are back at
    // precisely their resting numbers.
    auto atRest = [&](const Sample& x) { return x.exposure == 1.0f && x.sun == rest; };
    for (std::size_t i = 1; i < s.size(); ++i) {
      if (s[i].strikes != s[i - 1].strikes) out.push_back({static_cast<int>(i), static_cast<int>(i), {}});
      if (out.empty()) continue;
      // The end moves on with each sample off rest, so a short return to rest between flickers
      // does not close the strike. With a start of 59 and the last unrest at 110, the end is 111
      // and the length 52 frames.
      if (!atRest(s[i])) out.back().end = static_cast<int>(i) + 1;
      // Only the upward crossing counts, so a flash that stays bright for several frames is one
      // flash.
      if (s[i].sun > rest + 0.05f && s[i - 1].sun <= rest + 0.05f) out.back().flashes.push_back(static_cast<int>(i));
    }
    return out;
  }
  static float LargestJump(const std::vector<Sample>& s) {
    float most = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
      most = std::max({most, std::abs(s[i].exposure - s[i - 1].exposure), std::abs(s[i].sun - s[i - 1].sun)});
    return most;
  }
  // Tries a 60-frame window from each flash, which is enough because a fullest window can always
  // be slid to begin at a flash. For flashes at 59, 100 and 119 the answer is 2, as 119 lies just
  // outside the window from 59.
  static int MostFlashesInASecond(const std::vector<Strike>& strikes) {
    std::vector<int> all;
    for (const Strike& k : strikes) all.insert(all.end(), k.flashes.begin(), k.flashes.end());
    int most = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
      most = std::max(most, static_cast<int>(std::count_if(all.begin() + static_cast<long>(i), all.end(),
                                                             [&](int f) { return f < all[i] + 60; })));
    return most;
  }
  float ThunderVolume() const {
    const AudioSource* sfx = AudioManager::instance->SFXSource.get();
    // Stays -1 when no thunder is playing, which matches neither expected gain.
    float v = -1;
    for (const AudioVoice& voice : Audio::Current().voices())
      if (voice.source.get() == sfx && voice.clip && voice.clip->name().starts_with("thunder")) v = voice.volumeScale;
    return v;
  }

  PetirSkybox* petir = nullptr;
  float rest = 0;
  float thunder = -1;  // the loudness of the last thunder, as it started
};

TEST_F(Lightning, StrikesComeAtPausesWithinTheBoundsAndReducedIntensityNeverJumpsOrFlashesOften) {
  struct Case {
    ScareLevel level;
    float gain;
  };
  for (const Case c : {Case{ScareLevel::Full, 1.0f}, Case{ScareLevel::Reduced, 0.501f}}) {
    int total = 0, mostInASecond = 0;
    float jump = 0;
    for (std::uint64_t seed : {1u, 2u}) {
      SCOPED_TRACE(testing::Message() << ScareIntensity::Name(c.level) << ", seed " << seed);
      const std::vector<Sample> s = Record(c.level, seed, 45);
      const std::vector<Strike> strikes = Strikes(s);
      ASSERT_GE(strikes.size(), 3u);
      EXPECT_EQ(strikes[0].start, 59) << "the first thunder comes a second after the start";
      for (std::size_t i = 0; i + 1 < strikes.size(); ++i) {
        const float pause = static_cast<float>(strikes[i + 1].start - strikes[i].end) / 60.0f;
        // Starts and ends fall on whole frames, so the pause may miss its bound by up to a frame
        // and a half.
        EXPECT_GE(pause, petir->minMaxInterval.x - 1.5f / 60) << "strike " << i;
        EXPECT_LE(pause, petir->minMaxInterval.y + 1.5f / 60) << "strike " << i;
      }
      for (const Strike& k : strikes) {
        // 66 frames is 1.1 seconds, more than the longest length accepted below. With 2700 samples
        // a strike starting at 2634 is still checked and one at 2635 is skipped.
        if (static_cast<std::size_t>(k.start) + 66 > s.size()) continue;  // cut off by the end of the run
        const float length = static_cast<float>(k.end - k.start) / 60.0f;
        if (c.level == ScareLevel::Full) {
          EXPECT_GE(k.flashes.size(), 3u);  // two to four flickers and the flash
          EXPECT_LE(k.flashes.size(), 5u);
          EXPECT_GE(length, 0.8f - 0.05f);
          EXPECT_LE(length, 1.0f + 0.05f);
        } else {
          EXPECT_EQ(k.flashes.size(), 1u);
        }
      }
      EXPECT_NEAR(thunder, c.gain, 0.01f) << "the thunder's loudness";
      total += static_cast<int>(strikes.size());
      mostInASecond = std::max(mostInASecond, MostFlashesInASecond(strikes));
      jump = std::max(jump, LargestJump(s));
    }
    SCOPED_TRACE(ScareIntensity::Name(c.level));
    EXPECT_GE(total, 6);
    // The maxima span both seeds: for full, one seed exceeding the limit is enough, while for
    // reduced both seeds must stay within it.
    if (c.level == ScareLevel::Full) {
      EXPECT_GT(jump, 1.0f) << "the flash comes at once";
      EXPECT_GT(mostInASecond, 3) << "the flickers come quicker than reduced allows";
    } else {
      EXPECT_LE(jump, 0.5f);
      EXPECT_LE(mostInASecond, 3);
    }
  }
}

TEST_F(Lightning, TheStoredScareIntensityIsCarriedIntoTheSettingsAndAnUnknownValueIsFull) {
  NewEngine(1);
  struct Case {
    const char* stored;
    ScareLevel want;
    bool warned;
  };
  const Case cases[] = {{nullptr, ScareLevel::Full, false},
                        {"full", ScareLevel::Full, false},
                        {"reduced", ScareLevel::Reduced, false},
                        {"gentle", ScareLevel::Full, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    // Drops the lines of the previous case, so a warning found below belongs to this one.
    log.lines.clear();
    PrefsStore& store = PrefsStore::Shared();
    if (c.stored) store.SetString(ScareIntensity::kPrefsKey, c.stored);
    else store.DeleteKey(ScareIntensity::kPrefsKey);
    SettingsService::Of(*engine).Load();  // a start with no settings file yet
    EXPECT_EQ(ScareIntensity::Read(), c.want);
    EXPECT_EQ(log.Contains("Preference 'scareIntensity' is 'gentle'"), c.warned);
  }
}

}  // namespace
}  // namespace jm::test
