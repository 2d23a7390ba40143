// The player's steps are heard in the gameplay scene: on tile indoors, on dirt
// in the yard, walking and sprinting, and not at all while standing still.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "items/ItemsFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"

using namespace jm;
using namespace jm::platform;

namespace {

class Footsteps : public test::ItemsFixture {
 protected:
  struct Heard {
    int tile = 0, dirt = 0;
  };
  // Walks (or sprints) toward +x or -z for `seconds`, counting the step sounds that start.
  Heard Walk(Vec3 towards, bool sprint, double seconds) {
    LookAt(Eye() + towards);
    input->FeedKey(Key::W, true);
    if (sprint) input->FeedKey(Key::LeftShift, true);
    Heard h;
    for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
      Frames(1);
      Count(h);
    }
    input->FeedKey(Key::W, false);
    input->FeedKey(Key::LeftShift, false);
    Frames(1);
    return h;
  }
  void Count(Heard& h) {
    for (const AudioVoice& v : Audio::Current().voices()) {
      if (!v.clip || !seen_.insert(v.id).second) continue;
      h.tile += v.clip->name().starts_with("step_tile");
      h.dirt += v.clip->name().starts_with("step_dirt");
    }
  }
  std::set<std::uint32_t> seen_;
};

}  // namespace

TEST_F(Footsteps, StepsSoundOnTileIndoorsAndOnDirtOutsideWalkingAndSprinting) {
  Start({});
  struct Case {
    const char* where;
    Vec3 from, towards;
    bool sprint;
    bool indoors;
  };
  const Case cases[] = {
      {"the work room, walking", {-2.2f, 0, -1.6f}, {1, 0, 0}, false, true},
      {"the work room, sprinting", {-2.2f, 0, -1.6f}, {1, 0, 0}, true, true},
      {"the yard, walking", {-5.8f, 0, -8}, {0, 0, -1}, false, false},
      {"the yard, sprinting", {-5.8f, 0, -8}, {0, 0, -1}, true, false},
  };
  for (const Case& c : cases) {
    PlacePlayer(c.from);
    const double seconds = c.sprint ? 0.9 : 1.8;
    const Heard h = Walk(c.towards, c.sprint, seconds);
    EXPECT_GE(c.indoors ? h.tile : h.dirt, 2) << c.where;
    EXPECT_EQ(c.indoors ? h.dirt : h.tile, 0) << c.where;
  }
  // Standing still is silent.
  Heard still;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    Count(still);
  }
  EXPECT_EQ(still.tile + still.dirt, 0);
}
