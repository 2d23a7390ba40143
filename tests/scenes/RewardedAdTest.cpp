// A rewarded ad asked for at the reward-ad sign, in every test mode of the
// local ad service: what the facade logs, what is paid, and that the game's
// time, sound and screen come back whichever way the ad ends.
#include <vector>

#include "scenes/AdsFixture.h"

namespace jm::test {
namespace {

using platform::AdTestMode;

struct RewardCase {
  const char* name;
  AdTestMode mode;
  bool shows;         // the house ad covers the screen
  bool playerCloses;  // the player closes it after its countdown
  bool pays;
  std::vector<const char*> lines;  // in this order
};

const RewardCase kCases[] = {
    {"fill", AdTestMode::Fill, true, true, true,
     {"Loading rewarded ad.", "Rewarded ad loaded with response : { service: local house ads, unit: house-rewarded",
      "Showing rewarded ad.", "Rewarded ad full screen content opened.", "Rewarded ad recorded an impression.",
      "Rewarded ad paid 0 IDR.", "Rewarded ad granted a reward: 1 Uang"}},
    {"slow", AdTestMode::Slow, true, true, true, {"Loading rewarded ad.", "Rewarded ad granted a reward: 1 Uang"}},
    {"doublereward", AdTestMode::DoubleReward, true, true, true,
     {"Rewarded ad granted a reward: 1 Uang", "Rewarded ad granted its reward again; it is paid once."}},
    {"closedearly", AdTestMode::ClosedEarly, true, false, false, {"Showing rewarded ad."}},
    {"nofill", AdTestMode::NoFill, false, false, false,
     {"Loading rewarded ad.", "Rewarded ad failed to load an ad with error : Code: 3, Message: No fill.",
      "Notice: Tidak Ada Iklan Yang Tersedia", "Rewarded ad is not ready yet."}},
    {"loaderror", AdTestMode::LoadError, false, false, false,
     {"Rewarded ad failed to load an ad with error : Code: 0, Message: Internal error",
      "Rewarded ad is not ready yet."}},
    {"showerror", AdTestMode::ShowError, false, false, false,
     {"Showing rewarded ad.", "Rewarded ad failed to open full screen content with error : Code: 1"}},
    {"lost", AdTestMode::Lost, false, false, false,
     {"Loading rewarded ad.", "Rewarded ad load was not answered within 10 seconds.",
      "Notice: Tidak Ada Iklan Yang Tersedia", "Rewarded ad is not ready yet."}},
};

class RewardedAdTest : public AdsFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedAdTest, PaysOnlyAnAdWatchedToItsEndAndGivesTheGameBack) {
  const RewardCase& c = GetParam();
  Start(c.mode);
  const int money = gm().MoneyPlayer(), bonus = gm().resultData.bonusIncome;
  const int amount = Sign().amountReward;
  ASSERT_GT(amount, 0);
  ASSERT_TRUE(WatchAtSign());
  Frames(1);
  EXPECT_TRUE(BackgroundOpen());
  EXPECT_TRUE(SpinnerParent()->activeInHierarchy());
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_TRUE(Muted());

  if (c.shows) {
    ASSERT_TRUE(UntilAdShows());
    const double gameTime = platform::Time::time();
    if (c.playerCloses) {
      Seconds(2);
      EXPECT_EQ(platform::Time::time(), gameTime) << "game time runs under the ad";
      EXPECT_TRUE(Muted());
      WatchToEndAndClose();
    }
  }
  Seconds(c.mode == AdTestMode::Lost ? 11 : 6);

  EXPECT_EQ(AdScreen(), nullptr);
  EXPECT_FALSE(BackgroundOpen());
  EXPECT_FALSE(SpinnerParent()->activeInHierarchy());
  EXPECT_FALSE(Muted());
  const int paid = c.pays ? amount : 0;
  EXPECT_EQ(gm().MoneyPlayer(), money + paid);
  EXPECT_EQ(gm().resultData.bonusIncome, bonus + paid);
  EXPECT_EQ(log.Count("Booking: income index 2"), c.pays ? 1 : 0);
  int at = 0;
  for (const char* line : c.lines) {
    at = log.IndexOf(line, at);
    EXPECT_GE(at, 0) << "missing or out of order: " << line;
  }
  if (!c.pays) {
    EXPECT_FALSE(log.Contains("Rewarded ad granted a reward"));
  }

  // Paid: the sign's panel has closed and the night runs. Not paid: it waits
  // for the player, who closes it and gets the night back.
  if (!c.pays) {
    EXPECT_TRUE(Click("ButtonTutupIklan"));
    Settle();
  }
  EXPECT_FALSE(canvas().panelRewardAd->activeInHierarchy());
  EXPECT_EQ(TimeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, RewardedAdTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace jm::test
