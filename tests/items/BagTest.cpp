#include "ItemsFixture.h"
#include "items/ItemTemperature.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/InventoryItem.h"
#include "player/PlayerInventory.h"

using namespace jm;
using namespace jm::platform;

namespace {

class Bag : public test::ItemsFixture {
 protected:
  void SetUp() override {
    Start({"Termometer", "Batu", "Batu", "Batu", "Batu", "Batu", "Batu"});
    stones = Spawned("Batu");
    ASSERT_EQ(stones.size(), 6u);
    // Lay the stones and the thermometer apart, so each pick-up aims at one thing
    // (east of the store room, which takes the west end of the room).
    for (std::size_t i = 0; i < stones.size(); ++i) Clear(*stones[i], kRoom + Vec3(-2.2f + 0.8f * float(i), 0, 0));
    Clear(One("Termometer"), kRoom + Vec3(3, 0, 0));
  }
  // Stones lying in the world and stones carried in the bag, counted from the scene.
  int InWorld() const {
    int n = 0;
    for (const ItemPickUp* s : stones) n += s->object().parent() == nullptr && s->object().activeSelf();
    return n;
  }
  int Carried() const {
    int n = 0;
    for (const Inventory& slot : player->playerInventory->inventories) n += slot.items && slot.items->itemPUSO == stones[0]->itemPUSO ? slot.stacks : 0;
    return n;
  }
  std::string Count(int slot) { return player->playerInventory->inventories[std::size_t(slot)].inventoryItems->amountText->text; }
  Image& Icon(int slot) { return *player->playerInventory->inventories[std::size_t(slot)].inventoryItems->iconImage; }

  std::vector<ItemPickUp*> stones;
};

}  // namespace

TEST_F(Bag, StonesStackByDefinitionUpToTheirLimitAndNoOtherKindJoinsTheSlot) {
  for (int i = 0; i < 5; ++i) {
    PickUp(*stones[std::size_t(i)]);
    EXPECT_EQ(Slot().stacks, i + 1);
    EXPECT_EQ(Count(0), std::to_string(i + 1));
    EXPECT_EQ(InWorld() + Carried(), 6);
  }
  EXPECT_TRUE(Icon(0).object().activeSelf());
  EXPECT_EQ(Icon(0).sprite, "icon_stone");
  ItemPickUp* held = player->holdItem.get();
  ASSERT_NE(held, nullptr);
  // The slot is full: the sixth stone stays where it lies.
  PickUp(*stones[5]);
  EXPECT_EQ(Slot().stacks, 5);
  EXPECT_EQ(InWorld(), 1);
  EXPECT_TRUE(stones[5]->object().activeSelf());
  // Another kind is never picked up onto the held stones, and the held stone stays in the hand, seen.
  auto& thermo = One<ItemTemperature>("Termometer");
  PickUp(thermo);
  EXPECT_EQ(player->holdItem.get(), held);
  EXPECT_TRUE(held->object().activeInHierarchy());
  EXPECT_EQ(thermo.object().parent(), nullptr);
  EXPECT_EQ(Slot().stacks, 5);
  // An empty slot hides the stones; the thermometer goes there; back in slot 1 the stones return.
  Press(Key::Digit2);
  EXPECT_EQ(player->holdItem.get(), nullptr);
  EXPECT_FALSE(held->object().activeInHierarchy());
  PickUp(thermo);
  EXPECT_EQ(player->holdItem.get(), &thermo);
  EXPECT_EQ(Count(1), "1");
  EXPECT_EQ(Icon(1).sprite, "icon_thermometer");
  Press(Key::Digit1);
  EXPECT_EQ(player->holdItem.get(), held);
  EXPECT_TRUE(held->object().activeInHierarchy());
  EXPECT_FALSE(thermo.object().activeInHierarchy());
  EXPECT_EQ(InWorld() + Carried(), 6);
}

TEST_F(Bag, ThrowingEmptiesTheSlotOneStoneAtATimeAndTheNextShowsAFrameLater) {
  for (int i = 0; i < 3; ++i) PickUp(*stones[std::size_t(i)]);
  ASSERT_EQ(Slot().stacks, 3);
  PlacePlayer(kRoom + Vec3(0, 0, -1.2f));
  LookAt(kRoom + Vec3(0, 0, 1.6f));
  for (int left = 2; left >= 0; --left) {
    ItemPickUp* thrown = player->holdItem.get();
    ASSERT_NE(thrown, nullptr);
    input->FeedKey(Key::Q, true);
    Frames(1);
    input->FeedKey(Key::Q, false);
    EXPECT_EQ(thrown->object().parent(), nullptr);
    EXPECT_EQ(Slot().stacks, left);
    EXPECT_EQ(Count(0), std::to_string(left));
    if (left > 0) {
      ItemPickUp* next = player->holdItem.get();
      ASSERT_NE(next, nullptr);
      EXPECT_NE(next, thrown);
      EXPECT_FALSE(next->object().activeSelf());
      Frames(1);
      EXPECT_TRUE(next->object().activeSelf());
    }
    Seconds(0.5);
    EXPECT_EQ(InWorld() + Carried(), 6);
  }
  EXPECT_EQ(player->holdItem.get(), nullptr);
  EXPECT_FALSE(Icon(0).object().activeSelf());
  EXPECT_EQ(InWorld(), 6);
}

TEST_F(Bag, InputWithNothingToActOnChangesNothing) {
  PickUp(*stones[0]);
  ASSERT_EQ(Slot().stacks, 1);
  ItemPickUp* held = player->holdItem.get();
  // Interacting at the sky, slot keys for empty and missing slots, throwing with an empty hand.
  LookAt(Eye() + Vec3(0, 5, 1));
  Interact();
  EXPECT_EQ(player->holdItem.get(), held);
  Press(Key::Digit3);
  EXPECT_EQ(player->holdItem.get(), nullptr);
  Throw();
  Interact();
  Press(Key::Digit9);
  Press(Key::Digit1);
  EXPECT_EQ(player->holdItem.get(), held);
  EXPECT_EQ(Slot().stacks, 1);
  EXPECT_EQ(InWorld() + Carried(), 6);
  EXPECT_EQ(log.Count("rror"), 0);
}

// Turning from a stone that would stack straight onto the flashlight, with no
// miss in between: interact picks nothing up and counts nothing, so the slot's
// count is its stones all along and the next stone picked up is in the hand.
TEST_F(Bag, TurningFromAStackableStoneOntoAnotherItemCountsNothingAndLosesNothing) {
  auto& flashlight = One("Senter");
  Clear(flashlight, kRoom + Vec3(-2.2f + 0.8f * 1, 0, 0.45f));  // just behind the second stone
  PickUp(*stones[0]);
  ASSERT_EQ(Slot().stacks, 1);
  LookAt(stones[1]->transform().position());
  ASSERT_TRUE(player->aimItemPU) << "the second stone would stack";
  LookAt(flashlight.transform().position());
  ASSERT_EQ(player->raycastedItem.get(), &flashlight);
  EXPECT_FALSE(player->aimItemPU) << "the flashlight does not stack on a stone";
  Interact();
  EXPECT_EQ(Slot().stacks, 1);
  EXPECT_EQ(Count(0), "1");
  EXPECT_EQ(flashlight.object().parent(), nullptr) << "the flashlight stays where it lies";
  EXPECT_TRUE(flashlight.object().activeSelf());

  // The stone thrown, the slot is empty; the next stone is the one in the hand.
  LookAt(Eye() + Vec3(0, -0.5f, 2));
  Throw();
  EXPECT_EQ(Slot().stacks, 0);
  EXPECT_EQ(Count(0), "0");
  EXPECT_FALSE(Icon(0).object().activeSelf());
  EXPECT_EQ(player->playerStateEnum, PlayerState::NotHoldItemState);
  PickUp(*stones[1]);
  EXPECT_EQ(player->holdItem.get(), stones[1]);
  EXPECT_TRUE(stones[1]->object().activeInHierarchy()) << "seen in the hand";
  EXPECT_EQ(Slot().stacks, 1);
  EXPECT_EQ(Count(0), "1");
  EXPECT_TRUE(Icon(0).object().activeSelf());
  EXPECT_EQ(Icon(0).sprite, "icon_stone");
  EXPECT_EQ(player->playerStateEnum, PlayerState::HoldItemState);
  EXPECT_EQ(InWorld() + Carried(), 6);
}
