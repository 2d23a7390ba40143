// The night events played in the real "Gameplay" scene with the real player,
// physics and navigation: a stone thrown at the ritual, a ritual left to run,
// holy water on the pig's candle, a pig left to reach the player from every
// grave, a player who outruns it, and a night that ends in bed while both events run.
#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "content/HouseBuilder.h"
#include "events/EventBabiNgepet.h"
#include "events/EventManager.h"
#include "events/EventPesugihan.h"
#include "events/ObjectBabi.h"
#include "events/SmokePuff.h"
#include "items/ItemsFixture.h"
#include "npc/GraveManager.h"
#include "platform/nav/NavAgent.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shift/SaveManager.h"
#include "platform/input/ScriptedInput.h"
#include "player/PlayerCamera.h"
#include "shift/TimeManager.h"
#include "ui/CanvasManager.h"
#include "ui/PanelResult.h"
#include "support/RouteScript.h"

namespace jm::test {
namespace {

using namespace jm::platform;

const std::vector<std::string> kKit = {"Batu", "Batu", "Air Suci"};

class EventOutcome : public ItemsFixture {
 protected:
  void StartDay(int day) {
    startDay = day;
    engine.reset();
    PrefsStore::ResetShared();
    Start(kKit);
    // The clock stands still: only the events move the money in these nights.
    gm().timeManager->timeStep = 1e6f;
  }
  EventManager& events() { return *gm().eventManager; }
  EventPesugihan& ritual() { return *events().eventPesugihan; }
  EventBabiNgepet& babi() { return *events().eventBabi; }
  const EventData& Record(std::size_t i) { return events().listEventData.at(i); }
  int Owned(const std::string& name) {
    return static_cast<int>(std::count(gm().listItemOwned.begin(), gm().listItemOwned.end(), name));
  }
  int SavedStones() {
    SaveManager::Instance->SaveData();
    const auto saved = nlohmann::json::parse(PrefsStore::Shared().GetString(SaveManager::kSaveKey));
    int n = 0;
    for (const auto& name : saved["listIdItemOwned"]) n += name == "Batu";
    return n;
  }
  int Smokes() {
    std::vector<SmokePuff*> all;
    engine->scene().FindComponents(all);
    return static_cast<int>(all.size());
  }
  // Stands `back` metres from `at` on the side toward the gate and looks at `aim`.
  void StandBefore(const Vec3& at, float back, const Vec3& aim) {
    PlacePlayer({at.x + back, 0, at.z});
    LookAt(aim);
  }
};

TEST_F(EventOutcome, AStoneThrownAtTheRitualPaysTheRewardAndUsesUpOneSavedStone) {
  StartDay(3);
  EventManager::devKeys = true;
  Press(Key::O);  // the developer key: day 3 brings the ritual
  EventManager::devKeys = false;
  ASSERT_TRUE(ritual().isActive);
  Seconds(1);
  EXPECT_GT(ritual().imageSlider->fillAmount, 0.0f);
  const int money = gm().MoneyPlayer();
  ASSERT_EQ(SavedStones(), 2);

  ItemPickUp& stone = One("Batu");
  PickUp(stone);
  ASSERT_EQ(player->holdItem.get(), &stone);
  const Vec3 at = ritual().transform().position();
  StandBefore(at, 2.5f, at + Vec3(0, 0.3f, 0));
  Throw();
  ASSERT_TRUE(RunUntil([&] { return !ritual().isActive; }, 3)) << "the stone did not break the ritual";
  const EventData& r = Record(EventData::kPesugihan);
  EXPECT_EQ(gm().MoneyPlayer(), money + r.reward);
  EXPECT_EQ(gm().resultData.bonusIncome, r.reward);
  EXPECT_EQ(gm().resultData.feeCost, 0);
  EXPECT_TRUE(log.Contains("Notice: <color=green>Ritual Berhasil Digagalkan!</color>, Mendapat Rp10.000"));
  EXPECT_TRUE(log.Contains("Hit Item"));
  EXPECT_EQ(Owned("Batu"), 1);
  EXPECT_EQ(SavedStones(), 1);
  Frames(2);
  EXPECT_TRUE(Spawned("Batu").size() == 1) << "the thrown stone is destroyed";
  EXPECT_EQ(events().armedCount, 2) << "the next event is armed";
  // The smoke of the start and of the break clears away by itself.
  EXPECT_GT(Smokes(), 0);
  Seconds(9);
  EXPECT_EQ(Smokes(), 0);
  // The night report counts the reward among the bonuses.
  gm().GoSleep();
  Seconds(8);
  const PanelResult* report = gm().canvasManager->panelResult->GetComponent<PanelResult>();
  ASSERT_NE(report, nullptr);
  EXPECT_NE(report->textIncomeBonus->text.find("10.000"), std::string::npos) << report->textIncomeBonus->text;
}

TEST_F(EventOutcome, ARitualLeftToRunChargesThePenaltyOnTheFrameTheBarIsFull) {
  StartDay(4);
  events().ShowPesugihanAnomaly();
  ASSERT_TRUE(ritual().isActive);
  const int money = gm().MoneyPlayer();
  const float duration = ritual().duration;
  Seconds(duration - 0.5);
  EXPECT_TRUE(ritual().isActive);
  EXPECT_NEAR(ritual().imageSlider->fillAmount, (duration - 0.5f) / duration, 0.01f);
  ASSERT_TRUE(RunUntil([&] { return !ritual().isActive; }, 1));
  const EventData& r = Record(EventData::kPesugihan);
  EXPECT_EQ(gm().MoneyPlayer(), money - r.penalty);
  EXPECT_EQ(gm().resultData.feeCost, r.penalty);
  EXPECT_EQ(gm().resultData.bonusIncome, 0);
  EXPECT_TRUE(log.Contains("Notice: Pesugihan Telah Selesai Dilakukan! Denda <color=red>-Rp15.000</color>"));
  gm().GoSleep();
  Seconds(8);
  const PanelResult* report = gm().canvasManager->panelResult->GetComponent<PanelResult>();
  ASSERT_NE(report, nullptr);
  EXPECT_NE(report->textCostFee->text.find("15.000"), std::string::npos) << report->textCostFee->text;
  EXPECT_EQ(Owned("Batu"), 2) << "no stone was used";
}

TEST_F(EventOutcome, HolyWaterOnThePigsCandleDrivesItAwayAndPays) {
  StartDay(6);
  events().ShowBabiAnomaly();
  ASSERT_TRUE(babi().isActive);
  const int money = gm().MoneyPlayer();
  ItemPickUp& bottle = One("Air Suci");
  PickUp(bottle);
  ASSERT_EQ(player->holdItem.get(), &bottle);
  // The pig leaves its grave for the house, where the player is; the candle stays.
  Seconds(6);
  ASSERT_TRUE(babi().isActive);
  const Vec3 candle = babi().objectLilin->transform().position();
  // Found behind its headstone: from the path between the graves, the headstone is not in the way.
  PlacePlayer(candle + Vec3(0, 0, -1.4f));
  LookAt(candle + Vec3(0, 0.2f, 0));
  Interact();
  ASSERT_TRUE(RunUntil([&] { return !babi().isActive; }, 2)) << "the spray did not put the candle out";
  EXPECT_FALSE(babi().object().activeSelf()) << "the pig and the candle are gone";
  const EventData& r = Record(EventData::kBabi);
  EXPECT_EQ(gm().MoneyPlayer(), money + r.reward);
  EXPECT_EQ(gm().resultData.bonusIncome, r.reward);
  EXPECT_TRUE(log.Contains("Notice: <color=green>Kamu berhasil mengusir babi ngepet!</color>, Mendapat Rp15.000"));
}

// Wherever the player stands still, the pig finds its way there on the mesh,
// also with a stop distance set below its agent's stopping distance.
TEST_F(EventOutcome, APigLeftToReachAStillPlayerTakesThePenaltyOnce) {
  struct Case {
    const char* where;
    Vec3 feet;
    float stopDistance;
  };
  const Case cases[] = {{"at the graveyard gate", HouseBuilder::kGraveyardGate, 1.2f},
                        {"behind the counter", HouseBuilder::kBehindCounter, 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    StartDay(7);
    babi().objectBabi->stopDistance = c.stopDistance;
    PlacePlayer(c.feet);
    events().ShowBabiAnomaly();
    const int money = gm().MoneyPlayer();
    ASSERT_TRUE(RunUntil([&] { return !babi().isActive; }, 60)) << "the pig never arrived";
    const EventData& r = Record(EventData::kBabi);
    EXPECT_EQ(gm().MoneyPlayer(), money - r.penalty);
    EXPECT_EQ(gm().resultData.feeCost, r.penalty);
    EXPECT_EQ(log.Count("Notice: Uangmu diambil babi ngepet!, Berkurang <color=red>-Rp25.000</color>"), 1);
    const Vec3 pig = babi().objectBabi->transform().position();
    EXPECT_LT(glm::length(Vec2(pig.x - c.feet.x, pig.z - c.feet.z)), 1.6f);
    log.lines.clear();
  }
}

TEST_F(EventOutcome, APlayerWalkingAwayOutrunsThePig) {
  StartDay(6);
  // On the side path between the house and the graveyard fence, facing the back yard.
  PlacePlayer({-5.75f, 0, -2});
  LookAt(player->transform().position() + Vec3(0, 1.6f, -10));
  events().ShowBabiAnomaly();
  Seconds(1);  // the pig comes on
  const float before = glm::length(babi().objectBabi->transform().position() - player->transform().position());
  input->FeedKey(Key::W, true);
  Seconds(4);
  input->FeedKey(Key::W, false);
  const float after = glm::length(babi().objectBabi->transform().position() - player->transform().position());
  EXPECT_TRUE(babi().isActive);
  EXPECT_EQ(gm().resultData.feeCost, 0);
  EXPECT_GT(after, before + 2) << "the gap grows while the player walks";
}

// From every grave the pig reaches a player standing still in the graveyard, in
// the back yard or behind the counter: round the graves, never over one and never
// held up at one's corner, and round the house while the store room is locked.
TEST_F(EventOutcome, FromEveryGraveThePigWalksRoundTheGravesAndTheLockedStoreRoomToAStillPlayer) {
  StartDay(7);
  ASSERT_TRUE(babi().objectBabi->object().GetComponent<NavAgent>());
  const struct {
    const char* where;
    Vec3 feet;
  } spots[] = {{"on the graveyard's path", {-12, 0, 3}}, {"in the back yard", {2.5f, 0, -19.5f}},
               {"behind the counter", HouseBuilder::kBehindCounter}};
  const auto inStoreRoom = [](const Vec3& p) {
    return p.x < HouseBuilder::kStoreWallX && p.x > -4.5f && p.z > -4.5f && p.z < -0.35f;
  };
  auto& graves = gm().graveManager->listGrave;
  ASSERT_EQ(graves.size(), 12u);
  for (const auto& spot : spots)
    for (std::size_t g = 0; g < graves.size(); ++g) {
      SCOPED_TRACE(::testing::Message() << "grave " << g << ", player " << spot.where);
      PlacePlayer(spot.feet);
      const int fees = log.Count("Notice: Uangmu diambil babi ngepet!");
      babi().StartEvent(*graves[g]);
      const ObjectBabi& pig = *babi().objectBabi;
      float highest = 0;
      bool throughStore = false;
      const bool arrived = RunUntil([&] {
        const Vec3 p = pig.transform().position();
        highest = std::max(highest, p.y);
        throughStore = throughStore || inStoreRoom(p);
        return !babi().isActive;
      }, 45);
      const Vec3 p = pig.transform().position();
      EXPECT_TRUE(arrived) << "the pig stands at (" << p.x << ", " << p.z << ")";
      EXPECT_EQ(log.Count("Notice: Uangmu diambil babi ngepet!"), fees + (arrived ? 1 : 0));
      EXPECT_LT(highest, 0.1f) << "up on a grave";
      EXPECT_FALSE(throughStore) << "through the locked store room";
      if (babi().isActive) babi().StopEvent();
    }
}

TEST_F(EventOutcome, GoingToSleepStopsBothEventsAndBooksNothing) {
  StartDay(10);
  events().ShowPesugihanAnomaly();
  events().ShowBabiAnomaly();
  ASSERT_TRUE(ritual().isActive && babi().isActive);
  Seconds(2);
  gm().GoSleep();
  EXPECT_FALSE(ritual().isActive);
  EXPECT_FALSE(babi().isActive);
  EXPECT_FALSE(ritual().object().activeSelf());
  EXPECT_FALSE(babi().object().activeSelf());
  EXPECT_FALSE(events().isEventArmed);
  // Late outcomes after the night has ended settle nothing.
  events().EventBabiFinish();
  events().EventPesugihanFailed();
  Seconds(ritual().duration + 2);
  EXPECT_EQ(gm().resultData.bonusIncome, 0);
  EXPECT_EQ(gm().resultData.feeCost, 0);
  EXPECT_EQ(log.Count("while its event is not running: nothing is booked"), 2);
  EXPECT_FALSE(log.Contains("Mendapat Rp"));
  EXPECT_FALSE(log.Contains("Denda"));
}

// Each outcome books once per started event; one without its event, or a second
// of the same event, books nothing and says so.
TEST_F(EventOutcome, AnOutcomeIsSettledOncePerStartedEvent) {
  StartDay(6);
  using Op = void (EventManager::*)();
  struct Case {
    const char* name;
    Op start, outcome;
  };
  const Case cases[] = {
      {"EventPesugihanFinish", &EventManager::ShowPesugihanAnomaly, &EventManager::EventPesugihanFinish},
      {"EventPesugihanFailed", &EventManager::ShowPesugihanAnomaly, &EventManager::EventPesugihanFailed},
      {"EventBabiFinish", &EventManager::ShowBabiAnomaly, &EventManager::EventBabiFinish},
      {"EventBabiFailed", &EventManager::ShowBabiAnomaly, &EventManager::EventBabiFailed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ResultData before = gm().resultData;
    (events().*c.outcome)();
    EXPECT_EQ(gm().resultData.bonusIncome, before.bonusIncome);
    EXPECT_EQ(gm().resultData.feeCost, before.feeCost);
    (events().*c.start)();
    (events().*c.outcome)();
    (events().*c.outcome)();
    const int booked = gm().resultData.bonusIncome - before.bonusIncome + gm().resultData.feeCost - before.feeCost;
    EXPECT_TRUE(booked == Record(0).reward || booked == Record(0).penalty || booked == Record(1).reward ||
                booked == Record(1).penalty)
        << booked;
    EXPECT_GT(booked, 0);
    const int once = c.outcome == &EventManager::EventPesugihanFinish ? Record(0).reward
                     : c.outcome == &EventManager::EventPesugihanFailed ? Record(0).penalty
                     : c.outcome == &EventManager::EventBabiFinish      ? Record(1).reward
                                                                        : Record(1).penalty;
    EXPECT_EQ(booked, once);
  }
  EXPECT_EQ(log.Count("while its event is not running: nothing is booked"), 8);
}

TEST_F(EventOutcome, WithNoGraveNoEventStartsAndTheLogSaysWhy) {
  StartDay(6);
  gm().graveManager->listGrave.clear();
  events().ShowPesugihanAnomaly();
  events().ShowBabiAnomaly();
  EXPECT_FALSE(ritual().isActive);
  EXPECT_FALSE(babi().isActive);
  EXPECT_TRUE(log.Contains("Ritual Pesugihan does not start: no grave to hold it at"));
  EXPECT_TRUE(log.Contains("Babi Ngepet does not start: no grave to come from"));
  EXPECT_FALSE(log.Contains("Notice: <color=red>Ada"));
}

TEST_F(EventOutcome, TheOKeyStartsAnEventOnlyInADeveloperRun) {
  StartDay(1);
  Press(Key::O);
  EXPECT_FALSE(ritual().isActive);
  EventManager::devKeys = true;
  Press(Key::O);
  EventManager::devKeys = false;
  EXPECT_TRUE(ritual().isActive) << "even on day 1, for a developer";
}

// A player behind the counter who sets off at once, stone in hand, reaches the
// farthest grave on foot and breaks the ritual with time to spare.
TEST_F(EventOutcome, ThePlayerWalksFromTheCounterToTheFarthestGraveAndThrowsBeforeTheBarIsFull) {
  StartDay(3);
  ItemPickUp& stone = One("Batu");
  PickUp(stone);
  ASSERT_EQ(player->holdItem.get(), &stone);
  PlacePlayer(HouseBuilder::kBehindCounter);
  // The grave farthest from the graveyard gate, for a ritual there.
  auto& graves = gm().graveManager->listGrave;
  auto farthest = std::max_element(graves.begin(), graves.end(), [](const auto& a, const auto& b) {
    return glm::length(a->transform().position() - HouseBuilder::kGraveyardGate) <
           glm::length(b->transform().position() - HouseBuilder::kGraveyardGate);
  });
  const auto grave = *farthest;
  graves = {grave};
  events().ShowPesugihanAnomaly();
  ASSERT_TRUE(ritual().isActive);
  const Vec3 at = ritual().transform().position();

  const std::uint64_t begin = Time::frameCount() + 1;
  RouteScript route(player->transform().position(),
                    player->mainCam->object().GetComponent<PlayerCamera>()->rotationY, begin);
  for (Vec3 p : {Vec3(0, 0, -5), Vec3(0, 0, -13), Vec3(-5.75f, 0, -13), Vec3(-5.75f, 0, 3), Vec3(-8, 0, 3),
                 Vec3(-8, 0, at.z - 0.35f), Vec3(at.x + 2.3f, 0, at.z - 0.35f)})
    route.WalkTo(p);
  std::string error;
  auto script = ScriptedInput::Parse(route.text(), "route", [&](std::string_view n) { return input->FindAction(n); },
                                     error);
  ASSERT_TRUE(script) << error;
  input->SetScript(std::move(*script));
  while (Time::frameCount() < route.endFrame()) Frames(1);
  const Vec3 feet = player->transform().position();
  ASSERT_LT(glm::length(Vec2(feet.x - (at.x + 2.3f), feet.z - (at.z - 0.35f))), 0.5f)
      << "the walk ended at (" << feet.x << ", " << feet.z << ")";
  LookAt(at + Vec3(0, 0.3f, 0));
  Throw();
  ASSERT_TRUE(RunUntil([&] { return !ritual().isActive; }, 3));
  const double seconds = static_cast<double>(Time::frameCount() - begin) / 60.0;
  EXPECT_EQ(gm().resultData.bonusIncome, Record(EventData::kPesugihan).reward) << "broken, not completed";
  // Time for a player who first buys a stone, looks for the bar and misses a throw or two.
  EXPECT_LE(seconds * 2, ritual().duration) << "walk and throw took " << seconds << " s";
  std::printf("Counter to the farthest grave, walked and thrown: %.1f s of the ritual's %.0f s\n", seconds,
              static_cast<double>(ritual().duration));
}

}  // namespace
}  // namespace jm::test
