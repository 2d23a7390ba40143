// The key in the hand: interacting with a tool lying on the tool table leaves
// the tool there untouched, while the doors still answer.
#include "ItemsFixture.h"
#include "content/HouseBuilder.h"
#include "items/ItemInteractRotate.h"
#include "items/ItemPickUpInteract.h"
#include "items/ItemPickUpUse.h"
#include "items/ItemWater.h"
#include "platform/ui/Text.h"

using namespace jm;
using namespace jm::platform;

namespace {

class KeyHeld : public test::ItemsFixture {
 protected:
  ItemPickUpInteract& HoldKey() {
    auto& key = One<ItemPickUpInteract>("Kunci");
    Clear(key, kRoom + Vec3(1.5f, 0, 0));
    PickUp(key);
    EXPECT_EQ(player->holdItem.get(), &key);
    return key;
  }
  // Every tool but `kept` off the table, so the view meets only that one.
  void ClearTableBut(const ItemPickUp& kept) {
    float x = -3.5f;
    for (const char* name : {"Termometer", "Pengukur Nadi", "Air Suci", "Scanner Sakti", "Senter", "Batu"})
      for (ItemPickUp* item : Spawned(name))
        if (item != &kept && item->object().parent() == nullptr) {
          item->transform().SetPosition(kOutside + Vec3(x, 0.15f, 0));
          x += 0.7f;
        }
  }
};

}  // namespace

TEST_F(KeyHeld, InteractingWithAToolOnTheTableLeavesItThereUnused) {
  Start();
  ItemPickUpInteract& key = HoldKey();
  for (const char* name : {"Termometer", "Pengukur Nadi", "Air Suci", "Scanner Sakti"}) {
    SCOPED_TRACE(name);
    auto& tool = One<ItemPickUpUse>(name);
    ClearTableBut(tool);
    Clear(tool, HouseBuilder::kItemShelf + Vec3(0, 0.05f, 0));
    const Vec3 lying = tool.transform().position();
    auto* bottle = dynamic_cast<ItemWater*>(&tool);
    const int water = bottle ? bottle->currentCapacity : 0;
    PlacePlayer({lying.x + 1.3f, 0, lying.z});
    LookAt(lying);
    ASSERT_EQ(player->raycastedItem.get(), &tool);
    Interact();
    Seconds(1);
    EXPECT_EQ(tool.object().parent(), nullptr) << "still in the world";
    EXPECT_TRUE(tool.object().activeInHierarchy()) << "still seen on the table";
    EXPECT_LT(glm::length(tool.transform().position() - lying), 0.05f) << "not moved";
    EXPECT_FALSE(tool.isUsing);
    EXPECT_FALSE(player->scannerMask->activeSelf()) << "no scanner view";
    if (bottle) {
      EXPECT_EQ(bottle->currentCapacity, water) << "no spray";
    }
    EXPECT_EQ(player->holdItem.get(), &key) << "the key stays in the hand";
    EXPECT_EQ(Slot().stacks, 1);
  }
}

// With a key in the hand the interaction still reaches the house's doors: an
// inner door turns, and the store room's door, which wants its own key, says so.
TEST_F(KeyHeld, TheKeyInTheHandStillWorksTheDoors) {
  Start();
  ItemPickUpInteract& key = HoldKey();
  const auto door = [&](const char* name) -> ItemInteractRotate& {
    SceneObject* o = engine->scene().FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<ItemInteractRotate>();
  };
  ItemInteractRotate& inner = door("Pintu Lorong");
  ASSERT_TRUE(inner.isOpened);
  PlacePlayer({0.4f, 0, -6.6f});
  LookAt(inner.object().FindChild("Daun")->transform().position());
  Interact();
  EXPECT_FALSE(inner.isOpened) << "the inner door shuts";
  EXPECT_EQ(player->holdItem.get(), &key);

  ItemInteractRotate& store = door("Pintu Gudang");
  ASSERT_TRUE(store.IsLocked());
  ASSERT_NE(store.key.get(), &key) << "a key of another lock";
  PlacePlayer({HouseBuilder::kStoreWallX + 1.1f, 0, HouseBuilder::kStoreDoorZ});
  LookAt({HouseBuilder::kStoreWallX, 1.2f, HouseBuilder::kStoreDoorZ});
  Interact();
  EXPECT_TRUE(log.Contains("Notice: You Need A Key!"));
  EXPECT_FALSE(store.isKeyAttached);
  EXPECT_EQ(player->holdItem.get(), &key) << "the key stays in the hand";
}
