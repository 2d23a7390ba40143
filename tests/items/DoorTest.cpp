// The house's doors and the store room's key in the real "Gameplay" scene: the
// player operates them with the interact key, walks into them, and a visitor
// walks through them, but not through the store room while it is locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/HouseBuilder.h"
#include "content/HouseFixtures.h"
#include "items/ItemInteractRotate.h"
#include "items/ItemPickUpInteract.h"
#include "items/ItemsFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "platform/input/Key.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/store/PrefsStore.h"
#include "settings/AudioManager.h"

namespace jm::test {
namespace {

using namespace jm::platform;

class DoorTest : public ItemsFixture {
 protected:
  ItemInteractRotate& Door(const char* name) {
    SceneObject* o = engine->scene().FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<ItemInteractRotate>();
  }
  static Vec3 Leaf(const ItemInteractRotate& door) { return door.object().FindChild("Daun")->transform().position(); }
  static float Yaw(const ItemInteractRotate& door) { return door.transform().eulerAngles().y; }
  // A sound effect of the named kind started since the last call.
  bool Heard(const std::string& clipStem) {
    bool heard = false;
    const AudioSource* sfx = AudioManager::instance->SFXSource.get();
    for (const AudioVoice& v : Audio::Current().voices())
      if (v.source.get() == sfx && v.id > lastVoice_ && v.clip && v.clip->name().find(clipStem) != std::string::npos)
        heard = true;
    for (const AudioVoice& v : Audio::Current().voices()) lastVoice_ = std::max(lastVoice_, v.id);
    return heard;
  }
  ItemPickUpInteract& HouseKey() { return *Door("Pintu Gudang").key; }
  // The walk from the path outside the store room's far door to behind the counter.
  static float WalkInByTheStoreRoom() {
    std::vector<Vec3> corners;
    const Vec3 from{HouseBuilder::kStoreWallX - 3.0f, 0, HouseBuilder::kStoreExitZ};
    if (Navigation::Current().FindPath(from, HouseBuilder::kBehindCounter, corners) != NavPathStatus::Complete) return -1;
    float d = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) d += glm::length(corners[i] - corners[i - 1]);
    return d;
  }
  // Stands in the work room before the store room's door and looks at it.
  void FaceStoreDoor() {
    PlacePlayer({HouseBuilder::kStoreWallX + 1.1f, 0, HouseBuilder::kStoreDoorZ});
    LookAt({HouseBuilder::kStoreWallX, 1.2f, HouseBuilder::kStoreDoorZ});
  }

  std::uint32_t lastVoice_ = 0;
};

TEST_F(DoorTest, AnInnerDoorShutsAndOpensOverOneSecondWithItsSounds) {
  Start({});
  ItemInteractRotate& door = Door("Pintu Lorong");
  EXPECT_TRUE(door.isOpened) << "the inner doors stand open when the night starts";
  EXPECT_NEAR(DeltaAngle(Yaw(door), 90), 0, 0.5f);
  PlacePlayer({0.4f, 0, -6.6f});
  LookAt(Leaf(door));
  EXPECT_EQ(player->crossHairNamaItem->text, "Pintu Lorong");
  Heard("");
  Interact();
  EXPECT_TRUE(Heard("door_close"));
  EXPECT_FALSE(door.isOpened);
  Seconds(0.5);
  EXPECT_GT(std::abs(DeltaAngle(Yaw(door), 0)), 20) << "half way after half a second";
  Seconds(0.55);
  EXPECT_NEAR(DeltaAngle(Yaw(door), 0), 0, 0.5f);

  LookAt(Leaf(door));
  Interact();
  EXPECT_TRUE(Heard("door_open"));
  Seconds(1.05);
  EXPECT_TRUE(door.isOpened);
  EXPECT_NEAR(DeltaAngle(Yaw(door), 90), 0, 0.5f);
}

TEST_F(DoorTest, AClosedDoorStopsThePlayerAndAnOpenOneLetsThemThrough) {
  Start({});
  ItemInteractRotate& door = Door("Pintu Lorong");
  door.Turn();
  Seconds(1.1);
  ASSERT_FALSE(door.isOpened);
  PlacePlayer({0, 0, -6.5f});
  LookAt({0, 1.6f, 0});
  input->FeedKey(Key::W, true);
  Seconds(2);
  EXPECT_LT(player->transform().position().z, -4.5f - 0.25f) << "stopped by the leaf";
  door.Turn();
  Seconds(1.1);
  Seconds(1.5);
  input->FeedKey(Key::W, false);
  EXPECT_GT(player->transform().position().z, -3.5f) << "through into the work room";
}

TEST_F(DoorTest, TheStoreRoomWantsItsKeyTakesItInAndThenOpensButForgetsItAtTheNextStart) {
  Start({});
  ItemInteractRotate& door = Door("Pintu Gudang");
  ASSERT_TRUE(door.IsLocked());
  // Locked, the short way in is shut to walkers too: they go round by the back door.
  const float locked = WalkInByTheStoreRoom();
  EXPECT_GT(locked, 25);
  FaceStoreDoor();
  EXPECT_EQ(player->crossHairNamaItem->text, "Pintu Gudang");
  Interact();
  EXPECT_TRUE(log.Contains("Notice: You Need A Key!"));
  Seconds(1.1);
  EXPECT_FALSE(door.isOpened);
  EXPECT_NEAR(DeltaAngle(Yaw(door), 270), 0, 0.5f);

  // The key lies in the dark far corner of the back yard.
  ItemPickUpInteract& key = HouseKey();
  const Vec3 lying = key.transform().position();
  EXPECT_LT(glm::length(Vec3(lying.x, 0, lying.z) - Vec3(HouseFixtures::kKeyPlace.x, 0, HouseFixtures::kKeyPlace.z)),
            0.3f);
  PlacePlayer({lying.x - 1.0f, 0, lying.z + 0.4f});
  LookAt(lying);
  EXPECT_EQ(player->crossHairNamaItem->text, "Kunci");
  Interact();
  ASSERT_EQ(player->holdItem.get(), &key);

  // The first interaction puts it into the lock and leaves the door shut.
  FaceStoreDoor();
  Interact();
  EXPECT_TRUE(door.isKeyAttached);
  EXPECT_FALSE(door.isOpened);
  EXPECT_LT(WalkInByTheStoreRoom(), 10) << "unlocked, walkers take the store room (" << locked << " m round)";
  EXPECT_EQ(player->holdItem.get(), nullptr);
  EXPECT_EQ(player->playerStateEnum, PlayerState::NotHoldItemState);
  EXPECT_EQ(Slot().stacks, 0);
  const Vec3 lock = door.keyPos->transform().position();
  const float from = glm::length(key.transform().position() - lock);
  Seconds(0.25);
  const float mid = glm::length(key.transform().position() - lock);
  EXPECT_GT(mid, 0.1f * from);
  EXPECT_LT(mid, 0.9f * from) << "on its way after a quarter second";
  Seconds(0.3);
  EXPECT_LT(glm::length(key.transform().position() - door.keyPos->transform().position()), 1e-3f);
  EXPECT_EQ(key.object().parent(), door.keyPos.get());

  // The second opens it; the far door leads out to the graveyard path.
  LookAt(Leaf(door));
  Heard("");
  Interact();
  EXPECT_TRUE(Heard("door_open"));
  Seconds(1.1);
  EXPECT_TRUE(door.isOpened);
  EXPECT_NEAR(DeltaAngle(Yaw(door), 180), 0, 0.5f);

  // Nothing of it is kept: the next start finds the key in the yard and the door locked.
  engine->Shutdown();
  engine.reset();
  PrefsStore::ResetShared();
  NewEngine(9);
  input = &engine->AddService<Input>();
  ASSERT_TRUE(LoadGameplay());
  Seconds(1);
  EXPECT_TRUE(Door("Pintu Gudang").IsLocked());
  EXPECT_FALSE(Door("Pintu Gudang").isOpened);
  const Vec3 again = HouseKey().transform().position();
  EXPECT_LT(glm::length(Vec3(again.x, 0, again.z) - Vec3(HouseFixtures::kKeyPlace.x, 0, HouseFixtures::kKeyPlace.z)),
            0.3f);
}

TEST_F(DoorTest, AVisitorWalkingIntoTheHouseOpensTheClosedDoorsOnItsWayButGoesRoundTheLockedStoreRoom) {
  Start({});
  ItemInteractRotate& hall = Door("Pintu Lorong");
  hall.Turn();
  Seconds(1.1);
  ASSERT_FALSE(hall.isOpened);
  ASSERT_TRUE(RunUntil([&] { return Waiting() != nullptr; }, 40));
  NavAgent& walker = *Waiting()->object().GetComponent<NavAgent>();
  const Vec3 goal{0, 0, -2.5f};  // the work room, by the hall from the back door
  ASSERT_TRUE(walker.SetDestination(goal));
  EXPECT_EQ(walker.pathStatus(), NavPathStatus::Complete) << "the mesh runs through the doorways";
  bool storeOpened = false, inStore = false;
  EXPECT_TRUE(RunUntil([&] {
    storeOpened = storeOpened || Door("Pintu Gudang").isOpened;
    const Vec3 p = walker.transform().position();
    inStore = inStore || (p.x < HouseBuilder::kStoreWallX && p.x > -4.5f && p.z > -4.5f && p.z < -0.35f);
    return walker.hasArrived();
  }, 60));
  EXPECT_LT(glm::length(walker.transform().position() - goal), 0.5f);
  EXPECT_TRUE(hall.isOpened) << "the visitor opened the hall door";
  EXPECT_FALSE(storeOpened) << "the store room is locked to everyone without its key";
  EXPECT_FALSE(inStore) << "in by the back door";
}

}  // namespace
}  // namespace jm::test
