// The shop in the real "Gameplay" scene: the player walks up to the counter and
// interacts with it, and the panel's buttons are clicked through scripted input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/HouseFixtures.h"
#include "items/ItemPickUpSO.h"
#include "items/RefillAirSumur.h"
#include "items/ItemsFixture.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/PrefsStore.h"
#include "shift/DataGame.h"
#include "shift/ResultData.h"
#include "platform/ui/Text.h"
#include "shop/ItemShop.h"
#include "shop/PanelShop.h"
#include "shop/ShopManager.h"
#include "ui/CanvasManager.h"

namespace jm::test {
namespace {

using namespace jm::platform;

// Drives the shop as a player would and reads back what a purchase did. Start has to come first,
// since the helpers use the player, the input and the scene it sets up; OpenShop then comes before
// Click, as the buttons are on the panel.
class ShopTest : public ItemsFixture {
 protected:
  // Walks to the shop counter and interacts with it; the panel has opened.
  void OpenShop() {
    // The player stands about 1.35 units from the counter, measured along the floor, and aims 0.9
    // above its base.
    PlacePlayer({HouseFixtures::kShopCounter.x - 0.9f, 0, HouseFixtures::kShopCounter.z + 1.0f});
    LookAt(HouseFixtures::kShopCounter + Vec3(0, 0.9f, 0));
    // The name under the crosshair shows that the counter is really the target; without this check
    // Interact could act on something else.
    ASSERT_EQ(player->crossHairNamaItem->text, "Toko");
    Interact();
    Seconds(0.4);
    ASSERT_TRUE(CanvasManager::IsOpen(gm().canvasManager->panelShop));
  }
  // Clicks the named buttons, all in the next frame, then runs a few frames.
  void Click(const std::vector<std::string>& names) {
    std::string script;
    // Each line is a frame number, "click" and a button name. At frame 120, the names A and B give
    // "121 click A" and "121 click B", so both clicks fall in one frame, in the order given.
    for (const std::string& n : names) script += fmt::format("{} click {}\n", Time::frameCount() + 1, n);
    std::string error;
    auto parsed = ScriptedInput::Parse(script, "shop", [&](std::string_view n) { return input->FindAction(n); }, error);
    ASSERT_TRUE(parsed) << error;
    input->SetScript(std::move(*parsed));
    Frames(3);
  }
  // Items with this name lying within 0.5 of the shop's spawn point. Height is ignored, so it does
  // not matter how far an item has dropped.
  std::vector<ItemPickUp*> AtTheShop(const std::string& name) {
    std::vector<ItemPickUp*> out;
    for (ItemPickUp* i : Spawned(name)) {
      const Vec3 d = i->transform().position() - HouseFixtures::kShopSpawn;
      if (std::hypot(d.x, d.z) < 0.5f) out.push_back(i);
    }
    return out;
  }
  // Counts over the whole log, so a test that starts the game more than once has to compare with
  // an earlier count.
  int Notices(const std::string& text) const { return log.Count("Notice: " + text); }
};

// A saved game continued in a fresh engine on the same data folder.
class ShopNextStartTest : public ShopTest {
 protected:
  // Shutdown comes first because quitting writes the save. The shared store is then dropped, so
  // that the new engine reads the file and not values left in memory. Input is added before
  // LoadGameplay, which adds the interface toolkit as the last service, and `player` is fetched
  // again because the old one went with the old engine.
  void Restart() {
    engine->Shutdown();
    engine.reset();
    PrefsStore::ResetShared();
    NewEngine(8);
    input = &engine->AddService<Input>();
    ASSERT_TRUE(LoadGameplay());
    player = Player::player;
    Seconds(2);
  }
};

TEST_F(ShopNextStartTest, ATermometerBoughtIsPaidSpawnedAtTheShopOwnedAndThereTheNextNightAndTheNextStart) {
  Start({});
  gm().SetMoneyPlayer(20000);
  OpenShop();
  Click({"ButtonBeliTermometer"});
  // The price is 15000, so 20000 leaves 5000, and the same 15000 is booked as an expense.
  EXPECT_EQ(gm().MoneyPlayer(), 5000);
  EXPECT_EQ(gm().resultData.expenseCost, 15000);
  EXPECT_EQ(gm().listItemOwned, (std::vector<std::string>{"Senter", "Termometer"}));
  EXPECT_EQ(AtTheShop("Termometer").size(), 1u);
  EXPECT_EQ(Notices("<color=green>Termometer</color> Berhasil Dibeli."), 1);

  // The next night of the same run: still there, still owned.
  Click({"ButtonTutupToko"});
  gm().GoSleep();
  Seconds(1);
  gm().NextDay();
  Seconds(1);
  EXPECT_EQ(gm().day, 2);
  EXPECT_EQ(AtTheShop("Termometer").size(), 1u);

  // The next start continues the saved game: the thermometer comes back with the flashlight.
  Restart();
  // The clock has barely left 20:00 at the restart, so the save holds day 2 and not day 3.
  EXPECT_EQ(gm().day, 2);
  EXPECT_EQ(gm().MoneyPlayer(), 5000);
  EXPECT_EQ(gm().listItemOwned, (std::vector<std::string>{"Senter", "Termometer"}));
  // Exactly one: after a restart the thermometer is spawned from the owned items on the table, and
  // not at the shop as well.
  ASSERT_EQ(Spawned("Termometer").size(), 1u);
  const Vec3 table = gm().positionSpawn->transform().position();
  const Vec3 d = Spawned("Termometer").front()->transform().position() - table;
  EXPECT_LT(std::hypot(d.x, d.z), 0.6f) << "spawned with the owned items on the tool table";
}

TEST_F(ShopTest, WithoutEnoughMoneyTheNoticeShowsAndNothingChanges) {
  Start({});
  // One less than the price, the highest amount that must still be refused.
  gm().SetMoneyPlayer(14999);
  OpenShop();
  const ResultData before = gm().resultData;
  Click({"ButtonBeliTermometer"});
  EXPECT_EQ(Notices(ShopManager::kNoMoney), 1);
  EXPECT_EQ(gm().MoneyPlayer(), 14999);
  EXPECT_EQ(gm().resultData.expenseCost, before.expenseCost);
  EXPECT_EQ(gm().listItemOwned, (std::vector<std::string>{"Senter"}));
  EXPECT_TRUE(Spawned("Termometer").empty());
}

TEST_F(ShopTest, TheRefillCostsItsPriceAndFillsTheWellButAFullWellIsNotChargedFor) {
  Start({});
  gm().SetMoneyPlayer(20000);
  well().SetWater(4);
  OpenShop();
  // The first click shows the category that holds the refill's card, so the second can reach its
  // button within the same frame.
  Click({"ButtonKategori1", "ButtonBeliIsiUlangAir"});
  EXPECT_EQ(well().currentAirSumur, well().maxAirSumur);
  EXPECT_EQ(gm().MoneyPlayer(), 15000);
  EXPECT_EQ(gm().resultData.expenseCost, 5000);
  EXPECT_EQ(gm().listItemOwned, (std::vector<std::string>{"Senter"})) << "a refill is not an owned item";
  EXPECT_EQ(Notices("<color=green>Isi Ulang Air</color> Berhasil Dibeli."), 1);

  // The well is full now and 15000 would cover the price of 5000, so only the full well can be the
  // reason for the refusal.
  Click({"ButtonBeliIsiUlangAir"});
  EXPECT_EQ(Notices(ShopManager::kWellFull), 1);
  EXPECT_EQ(gm().MoneyPlayer(), 15000);
  EXPECT_EQ(gm().resultData.expenseCost, 5000);
}

// Clicks in one frame each buy once while the money lasts, and spawn what was paid for.
TEST_F(ShopTest, TwoClicksInOneFrameBuyOncePerClickWhileTheMoneyLasts) {
  struct Case {
    std::int32_t money;
    std::size_t bought;
    int refused;
  };
  // 20000 pays for one at 15000 and leaves 5000, so the second click is refused; 30000 pays for
  // exactly two and leaves 0.
  for (const Case c : {Case{20000, 1, 1}, Case{30000, 2, 0}}) {
    SCOPED_TRACE(c.money);
    // Each case gets a fresh engine and store, but the log carries over, which is why the refusals
    // are counted as a difference.
    engine.reset();
    PrefsStore::ResetShared();
    const int refusedBefore = Notices(ShopManager::kNoMoney);
    Start({});
    gm().SetMoneyPlayer(c.money);
    OpenShop();
    Click({"ButtonBeliTermometer", "ButtonBeliTermometer"});
    EXPECT_EQ(AtTheShop("Termometer").size(), c.bought);
    EXPECT_EQ(std::count(gm().listItemOwned.begin(), gm().listItemOwned.end(), "Termometer"),
              static_cast<long>(c.bought));
    EXPECT_EQ(gm().MoneyPlayer(), c.money - 15000 * static_cast<std::int32_t>(c.bought));
    EXPECT_EQ(gm().resultData.expenseCost, 15000 * static_cast<std::int32_t>(c.bought));
    EXPECT_EQ(Notices(ShopManager::kNoMoney) - refusedBefore, c.refused);
  }
}

TEST_F(ShopTest, TabsShowOneCategoryAndEveryPricedItemHasACardButTheKeyHasNone) {
  Start({});
  OpenShop();
  // Names of the visible cards in list order. A card hidden through its parent does not count,
  // because activeInHierarchy looks at the parents too.
  auto shown = [&] {
    std::vector<std::string> names;
    for (const auto& ref : gm().canvasManager->panelShop->GetComponent<PanelShop>()->listItemShop)
      if (ref && ref->object().activeInHierarchy()) names.push_back(ref->itemSo->nameItem);
    return names;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(shown(), (Names{"Senter", "Termometer", "Pengukur Nadi", "Air Suci", "Scanner Sakti"}));
  Click({"ButtonKategori1"});
  EXPECT_EQ(shown(), (Names{"Batu", "Isi Ulang Air"}));
  Click({"ButtonKategori2"});
  EXPECT_EQ(shown(), Names{});
  EXPECT_TRUE(engine->scene().FindIncludingInactive("TextKosong")->activeInHierarchy());
  // The search covers inactive objects too, so null means that the key has no card at all, not
  // merely a hidden one.
  EXPECT_EQ(engine->scene().FindIncludingInactive("ButtonBeliKunci"), nullptr);
  Click({"ButtonKategori1", "ButtonBeliBatu"});
  EXPECT_EQ(AtTheShop("Batu").size(), 1u) << "stones are sold one at a time";
  Click({"ButtonTutupToko"});
  Seconds(0.4);
  EXPECT_FALSE(CanvasManager::IsOpen(gm().canvasManager->panelShop));
}

TEST_F(ShopTest, ARecordWithNothingToHandOverIsNotSoldAndCostsNothing) {
  Start({});
  gm().SetMoneyPlayer(20000);
  // It has a name and a price but no item behind it. The money would cover 1000, so the refusal
  // can only come from the missing item, and nothing may be charged.
  auto ghost = std::make_shared<ItemPickUpSO>();
  ghost->nameItem = "Jimat";
  ghost->priceItem = 1000;
  EXPECT_FALSE(gm().shopManager->TryBuyItem(ghost));
  EXPECT_EQ(gm().MoneyPlayer(), 20000);
  EXPECT_EQ(gm().resultData.expenseCost, 0);
  EXPECT_EQ(gm().listItemOwned, (std::vector<std::string>{"Senter"}));
  EXPECT_TRUE(log.Contains("'Jimat' has no item to hand over"));
}

}  // namespace
}  // namespace jm::test
