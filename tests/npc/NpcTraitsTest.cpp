// Over many seeded set-ups, the traits of each type fall in the profiles the
// tools are tuned against, in the proportions the game promises.
#include <gtest/gtest.h>

#include <map>

#include "npc/NpcData.h"
#include "platform/core/Random.h"

using jm::NpcData;
using jm::NpcGender;
using jm::NpcType;

namespace {

struct Profile {
  int pulseMin, pulseMax;  // inclusive
  float tempMin, tempMax;
};

struct Tally {
  int count = 0;
  int lowestPulse = 1000, highestPulse = -1;
};

// Which profile of the table a drawn visitor matches, or -1.
int Match(const NpcData& d, const std::vector<Profile>& profiles) {
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    const Profile& p = profiles[i];
    if (d.npcPulse >= p.pulseMin && d.npcPulse <= p.pulseMax && d.npcTemperature >= p.tempMin &&
        d.npcTemperature <= p.tempMax)
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

TEST(NpcTraits, EachTypeDrawsItsProfilesInTheStatedShares) {
  struct Case {
    NpcType type;
    std::vector<Profile> profiles;  // equal shares expected
  };
  const Case cases[] = {
      {NpcType::Normal, {{60, 99, 35, 38}}},
      {NpcType::Suspicius, {{60, 99, 35, 38}}},
      {NpcType::Possesed, {{100, 119, 38, 43}, {40, 59, 30, 35}}},
      {NpcType::Ghost, {{120, 199, 40, 60}, {0, 0, 0, 30}}},
  };
  constexpr int kDraws = 10000;
  jm::platform::Random::Shared().Seed(20261223);
  for (const Case& c : cases) {
    std::map<int, Tally> tallies;
    NpcData d;
    for (int i = 0; i < kDraws; ++i) {
      d.SetUpNpc(c.type, i % 2 ? NpcGender::Man : NpcGender::Woman);
      const int m = Match(d, c.profiles);
      ASSERT_GE(m, 0) << jm::ToString(c.type) << " pulse " << d.npcPulse << " temp " << d.npcTemperature;
      Tally& t = tallies[m];
      ++t.count;
      t.lowestPulse = std::min(t.lowestPulse, d.npcPulse);
      t.highestPulse = std::max(t.highestPulse, d.npcPulse);
    }
    const double share = 1.0 / static_cast<double>(c.profiles.size());
    for (std::size_t i = 0; i < c.profiles.size(); ++i) {
      const Tally& t = tallies[static_cast<int>(i)];
      EXPECT_NEAR(t.count / double(kDraws), share, 0.03) << jm::ToString(c.type) << " profile " << i;
      // Both ends of the pulse range are reachable, the upper bound of the draw excluded.
      EXPECT_EQ(t.lowestPulse, c.profiles[i].pulseMin) << jm::ToString(c.type);
      EXPECT_EQ(t.highestPulse, c.profiles[i].pulseMax) << jm::ToString(c.type);
    }
  }
}
