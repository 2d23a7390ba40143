// The state hash in process, frame by frame over the start of a night: the same
// seed gives the same hashes, and changing one thing changes the hash at the
// very frame where it first takes effect, not before.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/StateHash.h"
#include "shift/TimeManager.h"
#include "support/GameplayFixture.h"

namespace jm::test {
namespace {

constexpr int kFrames = 240;

class StateHashTest : public GameplayFixture {
 protected:
  StateHashTest() : GameplayFixture("state-hash") {}

  struct Night {
    std::vector<std::uint64_t> hashes;  // after each frame
    std::vector<float> clock;           // the clock's hours after each frame
  };
  // A night from its first frame; `change` runs before frame `at` + 1.
  Night Run(std::uint64_t seed, const std::function<void()>& change = {}, int at = 0) {
    NewEngine(seed);
    EXPECT_TRUE(LoadGameplay());
    Night n;
    for (int i = 0; i < kFrames; ++i) {
      if (change && i == at) change();
      engine->RunFrame();
      n.hashes.push_back(StateHash::Of(engine->scene()));
      n.clock.push_back(gm().timeManager->timer);
    }
    engine.reset();
    return n;
  }
  // The first frame (from 1) whose hash differs, or 0.
  static int FirstDifference(const Night& a, const Night& b) {
    for (std::size_t i = 0; i < a.hashes.size(); ++i)
      if (a.hashes[i] != b.hashes[i]) return static_cast<int>(i) + 1;
    return 0;
  }
};

TEST_F(StateHashTest, TheSameSeedGivesTheSameHashesAndAChangedRuleDiffersWhereItActs) {
  const Night base = Run(3);
  EXPECT_EQ(FirstDifference(base, Run(3)), 0);
  // The clock's first step: the first frame at which the night's clock moved.
  int firstTick = 0;
  for (std::size_t i = 1; i < base.clock.size() && !firstTick; ++i)
    if (base.clock[i] != base.clock[0]) firstTick = static_cast<int>(i) + 1;
  ASSERT_GT(firstTick, 2) << "the clock must run within the frames looked at";

  struct Case {
    std::string what;
    std::function<void()> change;
    int at;
    int expected;
  };
  const std::vector<Case> cases = {
      // A game minute per step becomes two from the start: the first step shows it.
      {"the clock's step", [this] { gm().timeManager->gameTimeStep *= 2; }, 0, firstTick},
      // A rupiah more, booked before frame 101.
      {"the money", [this] { gm().SetMoneyPlayer(gm().MoneyPlayer() + 1); }, 100, 101},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstDifference(base, Run(3, c.change, c.at)), c.expected) << c.what;
  EXPECT_EQ(FirstDifference(base, Run(4)), 1) << "another seed is another random generator";
}

}  // namespace
}  // namespace jm::test
