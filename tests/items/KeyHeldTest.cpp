// The key in the hand: interacting with a tool lying on the tool table leaves
// the tool there untouched, while a fixture looked at still answers.
#include "ItemsFixture.h"
#include "content/HouseBuilder.h"
#include "items/Interactor.h"
#include "items/ItemPickUpInteract.h"
#include "items/ItemPickUpUse.h"
#include "items/ItemWater.h"
#include "platform/physics/BoxCollider.h"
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

// A fixture (here a stand-in with the interactor a door carries) answers the
// key's interaction: the key reaches it as it reaches a locked door.
TEST_F(KeyHeld, TheKeyStillWorksAFixtureLookedAt) {
  Start();
  HoldKey();
  SceneObject& fixture = engine->scene().CreateObject("Pintu");
  fixture.transform().SetPosition(kRoom + Vec3(0, 1, 1.5f));
  fixture.AddComponent<BoxCollider>(Vec3(1, 2, 0.1f));
  int worked = 0;
  fixture.AddComponent<Interactor>().OnCallInteract.Add([&] { ++worked; });
  Frames(2);  // the interactor tags its collider
  PlacePlayer(kRoom);
  LookAt(fixture.transform().position());
  ASSERT_EQ(player->raycastedInteractor.get(), fixture.GetComponent<Interactor>());
  Interact();
  EXPECT_EQ(worked, 1);
}
