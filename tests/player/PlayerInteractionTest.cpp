/*
 * Follows the player's dealings with visitors, items, tools and the bag, from the crosshair to the
 * labels and buttons on screen. A test places objects in the world, turns the view onto one, runs
 * frames so that the player's state catches up, and then presses actions. Picking up moves an item
 * into a bag slot and into the hand, throwing brings out the next item of that slot, and changing
 * slot swaps what is held. The tests are sensitive to frame counts, since some effects show one
 * frame after their cause.
 */
#include <gtest/gtest.h>

#include "player/Inventory.h"
#include "player/InventoryItem.h"
#include "player/PlayerWorld.h"
#include "platform/ui/Image.h"

namespace jm::test {
namespace {

constexpr float kEye = 1.55f;

class PlayerInteractionTest : public ::testing::Test {
 protected:
  void Look(const Vec3& target) {
    w.LookAt(target);
    // What the player faces is worked out during a frame, so turning alone changes nothing the
    // tests can check.
    w.Run(1);
  }
  // The target is 30 units up, far above everything the tests place, so the crosshair has nothing
  // under it.
  void LookAway() { Look({0, 30, 0.1f}); }
  // The index counts from 0 and must be below the number of slots, which is three here.
  Inventory& Slot(int i) { return w.bag().inventories[static_cast<std::size_t>(i)]; }
  PlayerWorld w;
};

TEST_F(PlayerInteractionTest, AVisitorShowsItsNameAndOnlyAWaitingOneTheInteractButton) {
  struct Case {
    NpcState state;
    bool button;
  };
  for (const Case c : {Case{NpcState::Waiting, true}, Case{NpcState::Start, false}, Case{NpcState::Quit, false}}) {
    NpcController& npc = w.Visitor("Pak Budi(Clone)", {0, 0, 2}, c.state);
    w.Run(1);
    Look({0, 1.4f, 2});
    w.Run(1);  // the first frame enters the facing state, the next one reads the visitor
    EXPECT_EQ(w.player->playerStateEnum, PlayerState::FacingNPCState);
    // The label drops the "(Clone)" suffix of the object's name.
    EXPECT_EQ(w.Label(), "Pak Budi");
    EXPECT_EQ(w.InteractShown(), c.button);
    LookAway();
    EXPECT_EQ(w.player->playerStateEnum, PlayerState::NotHoldItemState);
    EXPECT_EQ(w.Label(), "");
    EXPECT_FALSE(w.InteractShown());
    // The next case puts its visitor on the same spot, so this one has to go, with a frame run,
    // before that.
    w.engine.scene().Destroy(npc.object());
    w.Run(1);
  }
}

TEST_F(PlayerInteractionTest, OnlyWhatIsUnderTheCrosshairIsOutlined) {
  auto def = PlayerWorld::Def("Batu", 3);
  ItemPickUp& a = w.Item("Batu", {-0.4f, kEye, 1.5f}, def);
  ItemPickUp& b = w.Item("Senter(Clone)", {0.4f, kEye, 1.5f}, PlayerWorld::Def("Senter", 1));
  w.Run(1);
  Look(a.transform().position());
  EXPECT_TRUE(a.outline->enabled());
  EXPECT_EQ(w.Label(), "Batu");
  EXPECT_TRUE(w.InteractShown());
  Look(b.transform().position());  // straight across, no frame without a hit
  EXPECT_FALSE(a.outline->enabled());
  EXPECT_TRUE(b.outline->enabled());
  EXPECT_EQ(w.Label(), "Senter");
  LookAway();
  EXPECT_FALSE(b.outline->enabled());
  EXPECT_EQ(w.Label(), "");
  EXPECT_FALSE(w.InteractShown());
}

TEST_F(PlayerInteractionTest, PicksUpStacksToTheSlotsLimitAndThrowsOneByOne) {
  // The second argument is how many of the item one slot can hold: two fit, and the third stone is
  // there to be refused.
  auto def = PlayerWorld::Def("Batu", 2);
  ItemPickUp& first = w.Item("Batu", {-0.5f, kEye, 1.5f}, def);
  ItemPickUp& second = w.Item("Batu", {0, kEye, 1.5f}, def);
  ItemPickUp& third = w.Item("Batu", {0.5f, kEye, 1.5f}, def);
  w.Run(1);
  Look(first.transform().position());
  w.Press("Interact");
  EXPECT_EQ(w.player->holdItem.get(), &first);
  EXPECT_EQ(w.player->playerStateEnum, PlayerState::HoldItemState);
  EXPECT_EQ(Slot(0).stacks, 1);
  EXPECT_EQ(Slot(0).inventoryItems->amountText->text, "1");
  EXPECT_TRUE(Slot(0).inventoryItems->iconImage->object().activeSelf());
  EXPECT_EQ(Slot(0).inventoryItems->iconImage->sprite, "BatuIcon");
  EXPECT_TRUE(w.ThrowShown());

  Look(second.transform().position());
  EXPECT_TRUE(w.player->aimItemPU);
  w.Press("Interact");
  EXPECT_EQ(Slot(0).stacks, 2);
  // A stacked item waits inactive under the slot's parent object while the first stays in the
  // hand.
  EXPECT_FALSE(second.object().activeSelf());
  EXPECT_EQ(second.object().parent(), Slot(0).tasParent.get());

  Look(third.transform().position());  // the slot is full now
  EXPECT_FALSE(w.player->aimItemPU);
  w.Press("Interact");
  EXPECT_EQ(Slot(0).stacks, 2);
  // Without a parent the stone is still lying in the world, so the refused press left it alone.
  EXPECT_EQ(third.object().parent(), nullptr);
  EXPECT_TRUE(first.object().activeSelf()) << "a plain held item never re-runs its pick-up on itself";

  LookAway();
  // The action is set by hand and a single frame run, so the checks below see the state right at
  // the throw, when the second stone is already the held item but still hidden.
  w.input.SetActionValue("Throw", {1, 0});
  w.engine.RunFrame();
  EXPECT_EQ(first.object().parent(), nullptr);
  EXPECT_EQ(w.player->holdItem.get(), &second);
  EXPECT_EQ(Slot(0).inventoryItems->amountText->text, "1");
  EXPECT_FALSE(second.object().activeSelf());
  w.input.SetActionValue("Throw", {0, 0});
  w.Run(1);
  EXPECT_TRUE(second.object().activeSelf()) << "the next item shows one frame after the throw";

  w.Press("Throw");
  EXPECT_EQ(Slot(0).stacks, 0);
  EXPECT_EQ(Slot(0).inventoryItems->amountText->text, "0");
  EXPECT_FALSE(Slot(0).inventoryItems->iconImage->object().activeSelf());
  EXPECT_EQ(w.player->playerStateEnum, PlayerState::NotHoldItemState);
  EXPECT_FALSE(w.ThrowShown());
  // The view is still turned away and the hand is empty, so neither an aimed item nor a held tool
  // asks for the button.
  EXPECT_FALSE(w.InteractShown());
}

TEST_F(PlayerInteractionTest, AHeldToolIsUsedAndTheBagKeysSelectOnlyExistingSlots) {
  CountingTool& tool = w.Item<CountingTool>("Termometer", {0, kEye, 1.5f}, PlayerWorld::Def("Termometer", 1));
  w.Run(1);
  Look(tool.transform().position());
  w.Press("Interact");
  ASSERT_EQ(w.player->holdItem.get(), &tool);
  EXPECT_TRUE(w.InteractShown()) << "a held tool keeps the interact button";
  LookAway();
  EXPECT_TRUE(w.InteractShown());
  w.Press("Interact");
  // Interact was pressed twice, but the first press only picked the tool up. With nothing under
  // the crosshair, the second went to the tool.
  EXPECT_EQ(tool.uses, 1);

  // With three slots the keys 4 to 9 change nothing: no tool is put down either.
  for (int key = 4; key <= 9; ++key) {
    const std::string path = "<Keyboard>/" + std::to_string(key);
    w.input.PressControl(path);
    // A frame runs with the key down and another after its release, so each digit is a separate
    // press.
    w.Run(1);
    w.input.ReleaseControl(path);
    w.Run(1);
    EXPECT_EQ(tool.bagChanges, 0);
    EXPECT_EQ(w.bag().selectedInventory, 0);
    EXPECT_EQ(w.player->holdItem.get(), &tool);
    EXPECT_EQ(w.player->playerStateEnum, PlayerState::HoldItemState);
  }
  w.Press("TasII");  // an empty slot: the tool stays in its own slot, out of sight
  EXPECT_EQ(w.bag().selectedInventory, 1);
  EXPECT_EQ(w.player->holdItem.get(), nullptr);
  EXPECT_EQ(w.player->playerStateEnum, PlayerState::NotHoldItemState);
  EXPECT_FALSE(tool.object().activeInHierarchy());
  // The unSelected object is the mark of a slot that is not chosen, so it is on for slot 0 and off
  // for slot 1.
  EXPECT_TRUE(Slot(0).inventoryItems->unSelected->activeSelf());
  EXPECT_FALSE(Slot(1).inventoryItems->unSelected->activeSelf());
  w.Press("TasI");
  EXPECT_EQ(w.player->holdItem.get(), &tool);
  EXPECT_TRUE(tool.object().activeInHierarchy());
  EXPECT_EQ(w.player->playerStateEnum, PlayerState::HoldItemState);
}

TEST_F(PlayerInteractionTest, TheMouseWheelStepsThroughTheSlotsAndWrapsAround) {
  CountingTool& tool = w.Item<CountingTool>("Termometer", {0, kEye, 1.5f}, PlayerWorld::Def("Termometer", 1));
  w.Run(1);
  Look(tool.transform().position());
  w.Press("Interact");
  ASSERT_EQ(w.player->holdItem.get(), &tool);
  struct Notch {
    float y;  // the wheel: up is positive
    int slot;
  };
  // Down goes to the next slot, up to the previous, both wrapping over the three.
  const Notch notches[] = {{-1, 1}, {-1, 2}, {-1, 0}, {1, 2}, {1, 1}, {1, 0}};
  int changes = 0;
  for (const Notch& n : notches) {
    w.input.FeedScroll({0, n.y});
    w.Run(2);
    ++changes;
    EXPECT_EQ(w.bag().selectedInventory, n.slot) << "after a notch of " << n.y;
    // The tool hears of each step, even from slot 1 to slot 2 when it is not in hand. Picking it
    // up did not count as a change.
    EXPECT_EQ(tool.bagChanges, changes) << "each step is a bag change";
  }
  EXPECT_EQ(w.player->holdItem.get(), &tool) << "back in the first slot, the tool is in hand again";
}

TEST_F(PlayerInteractionTest, TheSlotButtonsPressTheirDigitKeys) {
  ASSERT_EQ(w.bag().inventories.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Slot(i).inventoryItems->onScreenButton->controlPath, "<Keyboard>/" + std::to_string(i + 1));
  // Slots are indexed from 0 but named and keyed from 1, so slot 2 has parent number 3 and answers
  // to the key 3.
  EXPECT_EQ(Slot(2).tasParent->name(), "Tas Parent 3");
  // The slot parents hang under the hold position, so whatever is stored in them moves with the
  // player's hand.
  EXPECT_EQ(Slot(2).tasParent->parent(), w.player->holdPos.get());
}

}  // namespace
}  // namespace jm::test
