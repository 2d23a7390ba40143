// A week of the real game played by the bot (tools/bot), headless at the fixed
// step: every night ends by sleep; the money, the night's tallies, the report's
// lines and the saved game agree with the booking lines of the log; the days
// follow one another; and from the night it owns both tools the bot judges far
// better than the two baselines that show what tools and answers are worth;
// and most of the night events are broken up or sent away in time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BotGame.h"
#include "BotPlayer.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/TextFile.h"
#include "events/EventBabiNgepet.h"
#include "events/EventManager.h"
#include "items/ItemWater.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "shift/GameManager.h"
#include "shift/TimeManager.h"
#include "shift/Helper.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace jm::test {
namespace {

struct Booked {
  int visitor = 0, bonus = 0, expense = 0, fee = 0;
  int last = -1;  // the money after the last booking
};

// The booking lines of the log from line `from` on.
Booked Bookings(const LogCapture& log, int from) {
  static const std::regex line(R"(Booking: (income|cost) index (\d+) amount (\d+) money (\d+))");
  Booked b;
  for (int i = from; i < static_cast<int>(log.lines.size()); ++i) {
    std::smatch m;
    if (!std::regex_search(log.lines[i], m, line)) continue;
    const bool income = m[1] == "income";
    const int index = std::stoi(m[2]), amount = std::stoi(m[3]);
    if (income) (index == 1 ? b.visitor : b.bonus) += amount;
    else (index == 1 ? b.expense : b.fee) += amount;
    b.last = std::stoi(m[4]);
  }
  return b;
}

nlohmann::json SavedGame() {
  const auto file = platform::TextFile::Read(platform::DataFolder::File(platform::PrefsStore::kFileName));
  if (!file) return {};
  const auto store = nlohmann::json::parse(*file, nullptr, false);
  if (!store.is_object() || !store.contains("SaveGame")) return {};
  return nlohmann::json::parse(store["SaveGame"].get<std::string>(), nullptr, false);
}

std::string Money(int v) { return ": Rp" + Helper::TurnToIDRValue(v); }

struct Played {
  int right = 0, wrong = 0;
  int events = 0, stopped = 0, pigs = 0, pigsSentAway = 0;
  double accuracy() const { return right + wrong ? static_cast<double>(right) / (right + wrong) : 0; }
};

// Plays `nights` nights with a strategy from a new game, checking every night; the
// verdicts counted from the second night on (the night the tools strategy owns both tools).
Played PlayNights(bot::Strategy strategy, int nights, std::uint64_t seed, bool check) {
  TempDir dir{"bot-week"};
  LogCapture log;
  bot::BotGame game({dir.path(), seed});
  EXPECT_TRUE(game.ok());
  bot::BotOptions options;
  options.strategy = strategy;
  bot::BotPlayer player(game, options);
  Played played;
  int money = -1;
  for (int night = 1; night <= nights; ++night) {
    SCOPED_TRACE(::testing::Message() << bot::StrategyName(strategy) << " night " << night);
    const int from = static_cast<int>(log.lines.size());
    bot::NightSeen seen;
    EXPECT_TRUE(player.PlayNight(seen)) << player.failure();
    std::printf("  %s day %d: money %d -> %d, %d right, %d wrong, %d of %d night events stopped%s\n",
                bot::StrategyName(strategy), seen.day, seen.moneyAtStart, seen.moneyAtReport, seen.right, seen.wrong,
                seen.eventsStopped, seen.events, seen.slept ? "" : " (fainted)");
    if (night >= 2) played.right += seen.right, played.wrong += seen.wrong;
    if (!check) continue;

    // The day rule: one night per day, in order, each ended by the sleep panel.
    EXPECT_EQ(seen.day, night);
    EXPECT_TRUE(seen.slept) << "to bed before 05:00";
    EXPECT_EQ(log.Count("Night of day " + std::to_string(night) + " begins"), 1);
    EXPECT_EQ(log.Count("Night of day " + std::to_string(night) + " ends"), 1);
    // What the bot saw of its verdicts is what was booked and told.
    const Booked b = Bookings(log, from);
    const auto told = [&](const char* notice) {
      int n = 0;
      for (std::size_t i = static_cast<std::size_t>(from); i < log.lines.size(); ++i)
        n += log.lines[i].find(notice) != std::string::npos;
      return n;
    };
    EXPECT_EQ(seen.right, told("Notice: Kamu Benar!"));
    EXPECT_EQ(seen.wrong, told("Notice: Kamu Salah!"));
    // The night's events as the game told them (a notice waiting behind another can be
    // passed over on screen, so the bot may have seen fewer).
    const int pigs = told("Notice: <color=red>Ada babi"), pigsAway = told("Kamu berhasil mengusir babi ngepet!");
    const int events = told("Notice: <color=red>Ada "), stopped = told("Ritual Berhasil Digagalkan!") + pigsAway;
    EXPECT_LE(seen.events, events);
    EXPECT_LE(seen.eventsStopped, stopped);
    played.events += events, played.stopped += stopped, played.pigs += pigs, played.pigsSentAway += pigsAway;
    // Money: the night's start plus its bookings, as the HUD and the report show it.
    if (money >= 0) {
      EXPECT_EQ(seen.moneyAtStart, money);
    }
    EXPECT_EQ(seen.moneyAtReport, seen.moneyAtStart + b.visitor + b.bonus - b.expense - b.fee);
    if (b.last >= 0) {
      EXPECT_EQ(seen.moneyAtReport, b.last);
    }
    const GameManager& gm = *GameManager::Instance;
    const int rent = gm.feeRent + gm.modifierFeeRent * night;
    EXPECT_EQ(seen.reportLines.size(), 6u);
    if (seen.reportLines.size() != 6u) continue;
    EXPECT_EQ(seen.reportLines[0], "Sewa" + Money(-rent));
    EXPECT_EQ(seen.reportLines[1], "Pengeluaran" + Money(-b.expense));
    EXPECT_EQ(seen.reportLines[2], "Denda" + Money(-b.fee));
    EXPECT_EQ(seen.reportLines[3], "Pengunjung" + Money(b.visitor));
    EXPECT_EQ(seen.reportLines[4], "Bonus" + Money(b.bonus));
    EXPECT_EQ(seen.reportLines[5], "Total Pendapatan" + Money(b.visitor + b.bonus - rent - b.fee));
    // The tallies were cleared for the new night; the saved game holds the new day.
    EXPECT_EQ(gm.resultData.visitorIncome, 0);
    EXPECT_EQ(gm.day, night + 1);
    const nlohmann::json saved = SavedGame();
    EXPECT_EQ(saved.value("countDay", 0), night + 1) << saved.dump();
    EXPECT_EQ(saved.value("playerMoney", -1), seen.moneyAtReport) << saved.dump();
    money = seen.moneyAtReport;
  }
  return played;
}

TEST(BotWeek, TheBotPlaysDaysOneToSevenAndJudgesFarBetterWithToolsThanBlindOrByAnswersAlone) {
  const Played tools = PlayNights(bot::Strategy::Tools, 7, 11, true);
  const Played blind = PlayNights(bot::Strategy::Blind, 3, 11, false);
  const Played answers = PlayNights(bot::Strategy::Answers, 5, 11, false);
  std::printf("verdict accuracy from day 2: tools %.1f%% (%d), blind %.1f%% (%d), answers %.1f%% (%d)\n",
              100 * tools.accuracy(), tools.right + tools.wrong, 100 * blind.accuracy(), blind.right + blind.wrong,
              100 * answers.accuracy(), answers.right + answers.wrong);
  std::printf("night events stopped: tools %d of %d (pig demon %d of %d)\n", tools.stopped, tools.events,
              tools.pigsSentAway, tools.pigs);
  EXPECT_GE(tools.right + tools.wrong, 36) << "six or more visitors a night, night events and all";
  // Rituals from the third night, the pig demon from the sixth: the bot breaks them up and
  // sends it away as a player does, far more often than they run their course.
  EXPECT_GE(tools.events, 4);
  EXPECT_GE(3 * tools.stopped, 2 * tools.events) << tools.stopped << " of " << tools.events;
  EXPECT_GT(tools.accuracy(), 0.9);
  EXPECT_GT(tools.accuracy(), blind.accuracy() + 0.15);
  // Answers alone tell most visitors apart, but not a ghost that speaks plainly or an
  // ordinary man who says "kami": the tools settle those.
  EXPECT_GT(tools.accuracy(), answers.accuracy() + 0.04);
  EXPECT_GT(blind.accuracy(), 0.3) << "the graveyard is right for about half";
  EXPECT_LT(blind.accuracy(), 0.7);
}

// The pig demon, started four times in one night as the developer key starts an
// event: the bot knows of it only by the notice and what is drawn, fetches the holy
// water, keeps clear of the pig and puts the candle out nearly every time, and
// after each errand refills the bottle at the well, so it never runs dry.
TEST(BotWeek, ThePigDemonStartedFourTimesInOneNightIsNearlyAlwaysSentAwayByItsCandle) {
  TempDir dir{"bot-pig"};
  std::ofstream(dir.path() / platform::PrefsStore::kFileName)
      << R"({"IsNewPlayer": 1, "SaveGame": "{\"countDay\":6,\"playerMoney\":500000,\"amountWater\":20,)"
      << R"(\"listIdItemOwned\":[\"Senter\",\"Termometer\",\"Pengukur Nadi\",\"Batu\",\"Air Suci\"]}"})";
  LogCapture log;
  bot::BotGame game({dir.path(), 6});
  ASSERT_TRUE(game.ok());
  bot::BotPlayer player(game, {});
  const float starts[] = {21.0f, 22.5f, 24.0f, 25.5f};  // hours of the night, 24 and on after midnight
  int started = 0;
  player.onFrame = [&] {
    const GameManager* gm = GameManager::Instance;
    EventManager* events = gm && gm->eventManager ? gm->eventManager.get() : nullptr;
    if (!events || !gm->timeManager || !events->eventBabi || started == 4 || gm->nightEnded()) return;
    const float hour = gm->timeManager->timer < 12 ? gm->timeManager->timer + 24 : gm->timeManager->timer;
    if (hour >= starts[started] && !events->eventBabi->isActive) {
      events->ShowBabiAnomaly();
      ++started;
    }
  };
  bot::NightSeen seen;
  ASSERT_TRUE(player.PlayNight(seen)) << player.failure();
  EXPECT_EQ(started, 4);
  EXPECT_TRUE(seen.slept);
  const int pigs = log.Count("Notice: <color=red>Ada babi"), away = log.Count("Kamu berhasil mengusir babi ngepet!");
  std::printf("pig demon sent away %d of %d times\n", away, pigs);
  EXPECT_GE(pigs, 4);
  EXPECT_GE(4 * away, 3 * pigs) << away << " of " << pigs;
  // What the bottle's display and the well's label show as the night ends: every
  // spray was made up for from the well.
  std::vector<ItemWater*> bottles;
  game.engine().scene().FindComponents(bottles, true);
  const auto spawned = std::find_if(bottles.begin(), bottles.end(), [](const ItemWater* b) { return b->object().name() != "Air Suci"; });
  ASSERT_NE(spawned, bottles.end());
  ASSERT_TRUE((*spawned)->textCapacity);
  EXPECT_EQ((*spawned)->textCapacity->text, "Capacity\n5/5");
  const int refills = log.Count("Bot: the bottle into the well: 5/5");
  std::printf("the bottle refilled at the well %d times\n", refills);
  EXPECT_GE(refills, 3);
  const platform::SceneObject* label = game.engine().scene().Find("TextSisaAir");
  ASSERT_TRUE(label && label->FindChild("Text"));
  EXPECT_EQ(label->FindChild("Text")->GetComponent<platform::Text>()->text.find("20/20"), std::string::npos)
      << "the well gave what the sprays took";
}

}  // namespace
}  // namespace jm::test
