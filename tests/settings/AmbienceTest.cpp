// The night's loops of the sound table play in the gameplay scene: the ambience
// all night as a quiet 2D loop, the tube light's hum from the tube itself.
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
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
