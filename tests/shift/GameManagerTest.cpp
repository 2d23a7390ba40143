/*
 * Checks the money, tallies, rent, day count and owned items that the game manager keeps from one
 * night to the next, on the real scene. Start builds that scene and runs the frame in which the
 * save is read, so a test with its own save must store it before Start, while one that needs
 * certain money or rent sets it afterwards. A night ends in two calls: GoSleep fills and opens the
 * report, then NextDay clears the tallies, moves the day on and closes the report.
 */
#include <limits>

#include "events/EventManager.h"
#include "items/ItemPickUp.h"
#include "items/RefillAirSumur.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Text.h"
#include "shift/NightFixture.h"
#include "ui/CanvasManager.h"
#include "ui/PanelDayTransition.h"

using namespace jm;
using namespace jm::platform;
using jm::test::NightFixture;

namespace {

// The edge at which money, tallies and rent have to stop instead of wrapping to a negative number.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Counts the pickups in this one scene whose item name matches exactly. Each pickup found must
// have its itemPUSO set, since it is read without a check.
int CountItems(Scene& scene, const std::string& name) {
  std::vector<ItemPickUp*> items;
  scene.FindComponents(items);
  int n = 0;
  for (auto* i : items) n += i->itemPUSO->nameItem == name;
  return n;
}

}  // namespace

using GameManagerTest = NightFixture;

TEST_F(GameManagerTest, NewGameStartsDayOneWithStartMoneyFullWellAndOneFlashlight) {
  Start();
  EXPECT_EQ(gm().day, 1);
  EXPECT_EQ(gm().MoneyPlayer(), gm().moneyStart);
  EXPECT_GT(gm().moneyStart, 0);
  EXPECT_EQ(gm().waterManager->currentAirSumur, gm().waterManager->maxAirSumur);
  EXPECT_EQ(gm().listItemOwned, std::vector<std::string>{"Senter"});
  EXPECT_EQ(CountItems(engine->scene(), "Senter"), 1);
  EXPECT_EQ(gm().canvasManager->textDay->text, "Hari: 1");
  EXPECT_EQ(gm().canvasManager->textTimer->text, "Pukul: 20:00");
}

TEST_F(GameManagerTest, BookingsMoveMoneyAndTheirTalliesAndStopAtTheLimits) {
  struct Case {
    bool income;
    int index;
    std::int32_t money, value, wantMoney;
    // A pointer to member lets each row name the tally its index books to: cost 1 is expenseCost
    // and cost 2 feeCost, income 1 is visitorIncome and income 2 bonusIncome.
    std::int32_t ResultData::*tally;
    std::int32_t tallyBefore, wantTally;
  };
  // In the fifth row kMax - 10 plus 500 would pass the 32-bit limit, so the money stops at kMax,
  // and the tally, starting at kMax - 1, stops there too. In the last row the tally is already
  // full and stays put while the money falls from 10 to 0.
  const Case cases[] = {
      {false, 2, 4000, 10000, 0, &ResultData::feeCost, 0, 10000},               // clamped at 0, full fee booked
      {false, 1, 9000, 9000, 0, &ResultData::expenseCost, 0, 9000},
      {true, 1, 100, 5000, 5100, &ResultData::visitorIncome, 0, 5000},
      {true, 2, 0, 7000, 7000, &ResultData::bonusIncome, 0, 7000},
      {true, 1, kMax - 10, 500, kMax, &ResultData::visitorIncome, kMax - 1, kMax},  // no wrap
      {false, 2, 10, kMax, 0, &ResultData::feeCost, kMax, kMax},
  };
  Start();
  for (const Case& c : cases) {
    // The rows share one manager, so the tallies are cleared first. Doing it after the preset
    // below would wipe out tallyBefore.
    gm().resultData.ResetData();
    gm().SetMoneyPlayer(c.money);
    gm().resultData.*c.tally = c.tallyBefore;
    if (c.income) gm().AddIncome(c.index, c.value);
    else gm().AddCost(c.index, c.value);
    EXPECT_EQ(gm().MoneyPlayer(), c.wantMoney) << c.money << (c.income ? " + " : " - ") << c.value;
    EXPECT_EQ(gm().resultData.*c.tally, c.wantTally);
  }
  EXPECT_TRUE(log.Contains("Booking: cost index 2 amount 10000 money 0"));
}

TEST_F(GameManagerTest, AnOtherIndexMovesMoneyButNoTally) {
  Start();
  gm().SetMoneyPlayer(1000);
  // Neither 3 nor 0 has a tally, yet the money still moves: 1000 + 5000 - 2000 = 4000.
  gm().AddIncome(3, 5000);
  gm().AddCost(0, 2000);
  EXPECT_EQ(gm().MoneyPlayer(), 4000);
  const ResultData& r = gm().resultData;
  EXPECT_EQ(r.expenseCost + r.feeCost + r.visitorIncome + r.bonusIncome, 0);
  EXPECT_EQ(gm().canvasManager->textMoneyPlayer->text, "Rp4.000");
}

TEST_F(GameManagerTest, RentGrowsWithTheDayIsNeverTakenAndSaturates) {
  Start();
  gm().feeRent = 50000;
  gm().modifierFeeRent = 10000;
  gm().day = 4;
  const int money = gm().MoneyPlayer();
  // The whole day number counts, not the days since the first: 50000 + 4 * 10000 = 90000.
  EXPECT_EQ(gm().GetFeeRent(), 90000);
  gm().GoSleep();
  EXPECT_EQ(gm().canvasManager->reportRent, 90000);
  EXPECT_EQ(gm().MoneyPlayer(), money);
  // kMax days times 10000 does not fit in 32 bits, so the result has to be capped rather than
  // wrapped.
  gm().day = kMax;
  EXPECT_EQ(gm().GetFeeRent(), kMax);
}

TEST_F(GameManagerTest, NextDayClearsTalliesAdvancesTheDayAndArmsEventsFromDayThree) {
  Start();
  // Puts something in a cost and an income tally, so that the zeros checked after NextDay show a
  // real reset.
  gm().AddCost(2, 500);
  gm().AddIncome(1, 800);
  gm().GoSleep();
  gm().NextDay();
  EXPECT_EQ(gm().day, 2);
  EXPECT_EQ(gm().resultData.feeCost, 0);
  EXPECT_EQ(gm().resultData.visitorIncome, 0);
  EXPECT_EQ(gm().canvasManager->textDay->text, "Hari: 2");
  EXPECT_FALSE(CanvasManager::IsOpen(gm().canvasManager->panelResult)) << "the report closes";
  EXPECT_FALSE(clock().isDayEnd);
  EXPECT_EQ(gm().eventManager->armedCount, 0);
  Seconds(2.1);  // the new day's number fades in, then the panel fades away
  const PanelDayTransition& panel = *gm().canvasManager->panelDayTransition;
  EXPECT_EQ(panel.textDay->text, "Hari Ke : 2");
  EXPECT_FALSE(panel.object().activeSelf());
  // The second night shows that the panel, which switched itself off after its fade, comes back
  // on. It also takes the day to 3, the first here with an armed event.
  gm().GoSleep();
  EXPECT_TRUE(panel.object().activeSelf());
  gm().NextDay();
  EXPECT_EQ(gm().eventManager->armedCount, 1);
}

TEST_F(GameManagerTest, LoadedItemsAreCreatedAQuarterSecondApartInListOrder) {
  // The unknown name still uses up its turn: the first flashlight comes at once, "Nothing" takes
  // the turn at 0.25 s, and the second flashlight comes at 0.5 s.
  StoreSave(R"({"countDay":3,"playerMoney":0,"amountWater":5,"listIdItemOwned":["Senter","Nothing","Senter"]})");
  Start();
  EXPECT_EQ(gm().day, 3);
  EXPECT_EQ(gm().MoneyPlayer(), 0);
  EXPECT_EQ(gm().waterManager->currentAirSumur, 5);
  EXPECT_EQ(CountItems(engine->scene(), "Senter"), 1);  // the first, inside LoadGame
  Seconds(0.25);
  EXPECT_EQ(CountItems(engine->scene(), "Senter"), 1);  // "Nothing" matches no template
  Seconds(0.25);
  EXPECT_EQ(CountItems(engine->scene(), "Senter"), 2);
  std::vector<ItemPickUp*> items, senters;
  engine->scene().FindComponents(items);
  for (auto* i : items)
    if (i->itemPUSO->nameItem == "Senter") senters.push_back(i);  // the house's own key lies in the yard
  ASSERT_EQ(senters.size(), 2u);
  // Laid out side by side at the spawn point, not dropped on one spot.
  const Vec3 spawn = gm().positionSpawn->transform().position();
  for (auto* i : senters) EXPECT_LT(glm::length(i->transform().position() - spawn), 0.8f);
  EXPECT_GT(glm::length(senters[0]->transform().position() - senters[1]->transform().position()), 0.25f);
}

TEST_F(GameManagerTest, EveryNightPutsThePlayerBackAtTheWakeUpPointWithItsBodyInTheWorld) {
  Start(true);
  SceneObject& player = *gm().playerObject;
  auto& body = player.AddComponent<CharacterController>(CharacterController::Def{});
  // Moves the player well away first, so that standing at the wake-up point later proves that
  // NextDay put it there.
  player.transform().SetPosition({8, 0, 8});
  gm().GoSleep();
  gm().NextDay();
  const Vec3 wake = gm().wakeUpPosition->transform().position();
  EXPECT_EQ(player.transform().position(), wake);
  EXPECT_TRUE(body.enabled());
  EXPECT_TRUE(body.inWorld());
  // From under the house's ceiling, which covers the wake-up point.
  const auto hit = engine->GetService<Physics>()->Raycast(wake + Vec3(0, 2.5f, 0), {0, -1, 0}, 10, Layers::kAll);
  // The transform alone could be right while the physics body stayed behind at (8, 0, 8). A ray
  // that hits the player here shows that the body moved too.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &player);
}

TEST_F(GameManagerTest, RemoveFromSaveDropsTheFirstMatchOnly) {
  Start();
  gm().listItemOwned = {"Senter", "Botol", "Senter"};
  // Takes out the leading "Senter" and leaves the later one in place. The unknown name in the next
  // call changes nothing.
  gm().RemoveFromSave("Senter");
  gm().RemoveFromSave("Missing");
  EXPECT_EQ(gm().listItemOwned, (std::vector<std::string>{"Botol", "Senter"}));
}
