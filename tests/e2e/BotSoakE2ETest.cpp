// A short soak: the bot plays three nights with random choices (pauses, ads
// watched or cut short, idle walks, random verdicts) while the game's
// invariants are checked after every frame. The long soak is the same run with
// more nights: jagamalam_bot --random --check --nights 100.
#include <gtest/gtest.h>

#include <string>

#include "BotGame.h"
#include "BotInvariants.h"
#include "BotPlayer.h"
#include "platform/core/Engine.h"
#include "shift/GameManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace jm::test {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(BotSoak, ThreeNightsOfRandomPlayKeepEveryInvariantOnEveryFrame) {
  TempDir dir{"bot-soak"};
  LogCapture log;
  bot::BotGame game({dir.path(), 42});
  ASSERT_TRUE(game.ok());
  bot::BotOptions options;
  options.randomChoices = true;
  options.choiceSeed = 42;
  bot::BotPlayer player(game, options);
  bot::BotInvariants invariants;
  player.onFrame = [&] { invariants.Check(); };
  int judged = 0;
  for (int night = 1; night <= 3; ++night) {
    bot::NightSeen seen;
    ASSERT_TRUE(player.PlayNight(seen)) << player.failure();
    judged += seen.right + seen.wrong;
  }
  EXPECT_EQ(invariants.failures(), std::vector<std::string>{}) << Joined(invariants.failures());
  EXPECT_EQ(invariants.framesChecked(), player.frames());
  // Three whole nights: 20:00 to bed at 03:30 is 13,500 frames of each.
  EXPECT_EQ(log.Count("Night of day 3 ends"), 1);
  EXPECT_GT(player.frames(), 3u * 13000u);
  EXPECT_GE(invariants.bookings(), judged) << "every verdict was booked";
  EXPECT_GE(log.Count("Panel open: PanelPause"), 1) << "the random moves paused the game";
}

// The checks see a fault: money that moved without a booking, and time frozen by nothing.
TEST(BotSoak, TheInvariantsCatchMoneyWithoutABookingAndTimeFrozenByNothing) {
  TempDir dir{"bot-soak-fault"};
  LogCapture log;
  bot::BotGame game({dir.path(), 7});
  ASSERT_TRUE(game.ok());
  bot::BotInvariants invariants;
  for (int i = 0; i < 30; ++i) {
    game.RunFrame();
    invariants.Check();
  }
  ASSERT_TRUE(invariants.failures().empty()) << Joined(invariants.failures());
  GameManager::Instance->SetMoneyPlayer(GameManager::Instance->MoneyPlayer() + 1);
  game.RunFrame();
  invariants.Check();
  ASSERT_EQ(invariants.failures().size(), 1u);
  EXPECT_NE(invariants.failures()[0].find("money: 20001 held, the bookings say 20000"), std::string::npos)
      << invariants.failures()[0];
  game.engine().clock().SetTimeScale(0);
  game.RunFrame();
  invariants.Check();
  ASSERT_GE(invariants.failures().size(), 2u);
  EXPECT_NE(Joined(invariants.failures()).find("time: the time scale is 0"), std::string::npos);
}

}  // namespace
}  // namespace jm::test
