// The night's loops of the sound table play in the gameplay scene: the ambience
// all night as a quiet 2D loop, the tube light's hum from the tube itself.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "support/GameplayFixture.h"

using namespace jm;
using namespace jm::platform;

namespace {

class Ambience : public test::GameplayFixture {
 protected:
  Ambience() : GameplayFixture("ambience") {}
  const AudioVoice* Voice(const std::string& clipPrefix) const {
    for (const AudioVoice& v : Audio::Current().voices())
      if (v.clip && v.clip->name().starts_with(clipPrefix) && v.playing) return &v;
    return nullptr;
  }
};

}  // namespace

TEST_F(Ambience, TheNightAmbienceLoopsQuietlyAndTheTubeHumsWhereTheTubeHangs) {
  NewEngine(4);
  ASSERT_TRUE(LoadGameplay());
  Seconds(2);
  const AudioVoice* night = Voice("ambience_night");
  ASSERT_NE(night, nullptr) << "the night ambience plays";
  EXPECT_TRUE(night->params.loop);
  EXPECT_FALSE(night->params.spatial);
  EXPECT_GT(night->params.gain, 0.0f);
  EXPECT_LE(night->params.gain, 0.6f) << "a quiet bed under everything";
  const AudioVoice* hum = Voice("tube_hum");
  ASSERT_NE(hum, nullptr) << "the tube light hums";
  EXPECT_TRUE(hum->params.loop);
  EXPECT_TRUE(hum->params.spatial);
  const SceneObject* tube = engine->scene().Find("LampuTL");
  ASSERT_NE(tube, nullptr);
  EXPECT_LT(glm::length(hum->params.position - tube->transform().position()), 0.01f);
  // Both are effects: the effects' mute reaches them.
  EXPECT_EQ(night->source->group, Audio::kSfx);
  EXPECT_EQ(hum->source->group, Audio::kSfx);
  // And they go on through the night.
  Seconds(20);
  EXPECT_NE(Voice("ambience_night"), nullptr);
  EXPECT_NE(Voice("tube_hum"), nullptr);
}

// The night outside is many sounds from many places, never one loop: each bed's
// voices play their clips one at a time from spots drawn anew, after pauses drawn anew.
TEST_F(Ambience, TheNightOutsideIsCricketsFrogsWindAndADogFromSpotsThatChangeNeverOneLoop) {
  NewEngine(4);
  ASSERT_TRUE(LoadGameplay());
  struct Heard {
    std::set<std::string> clips;
    std::set<std::tuple<float, float, float>> spots;
    std::vector<double> starts;  // when a new clip started on any of its voices
  };
  std::map<std::string, Heard> heard;
  std::set<std::uint32_t> seen;  // each play is a voice of its own
  for (int frame = 0; frame < 60 * 240; ++frame) {  // four minutes
    engine->RunFrame();
    for (const AudioVoice& v : Audio::Current().voices()) {
      if (!v.clip || !v.playing || !seen.insert(v.id).second) continue;
      for (const char* bed : {"cricket", "frog", "dog_far", "wind_gust"})
        if (v.clip->name().starts_with(bed)) {
          Heard& h = heard[bed];
          h.clips.insert(v.clip->name());
          h.spots.insert({v.params.position.x, v.params.position.y, v.params.position.z});
          h.starts.push_back(Time::time());
          EXPECT_EQ(v.source->group, Audio::kSfx) << bed;
          EXPECT_EQ(v.params.spatial, std::string(bed) != "wind_gust") << bed << ": only the wind is everywhere";
        }
    }
  }
  struct Expect {
    const char* bed;
    std::size_t minPlays, minClips, minSpots;
  };
  for (const Expect& e : {Expect{"cricket", 40, 3, 5}, Expect{"frog", 8, 2, 3}, Expect{"dog_far", 1, 1, 1},
                          Expect{"wind_gust", 6, 2, 1}}) {
    const Heard& h = heard[e.bed];
    EXPECT_GE(h.starts.size(), e.minPlays) << e.bed;
    EXPECT_GE(h.clips.size(), e.minClips) << e.bed << ": its clips take turns";
    EXPECT_GE(h.spots.size(), e.minSpots) << e.bed << ": it moves between its spots";
    std::set<long> gaps;  // in tenths of a second
    for (std::size_t i = 1; i < h.starts.size(); ++i) gaps.insert(std::lround((h.starts[i] - h.starts[i - 1]) * 10));
    if (h.starts.size() > 3) {
      EXPECT_GE(gaps.size(), std::min<std::size_t>(h.starts.size() / 2, 10)) << e.bed << ": no steady beat";
    }
  }
}
