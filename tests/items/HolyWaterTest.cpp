#include <fmt/format.h>
#include <algorithm>
#include <functional>

#include "ItemsFixture.h"
#include "dialog/DialogManager.h"
#include "items/ItemWater.h"
#include "items/RefillAirSumur.h"
#include "platform/render/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

using namespace jm;
using namespace jm::platform;

namespace {

class HolyWater : public test::ItemsFixture {
 protected:
  ItemWater& HoldBottle() {
    auto& bottle = One<ItemWater>("Air Suci");
    Clear(bottle, kRoom);
    PickUp(bottle);
    EXPECT_EQ(player->holdItem.get(), &bottle);
    return bottle;
  }
  // Moves the well so that its mouth is at floor level (its volume sits over the
  // mouth, 0.8 above the foot) and returns the mouth.
  Vec3 WellAtFloor() {
    RefillAirSumur& well = this->well();
    well.transform().SetPosition({3, -0.8f, -2.5f});
    return well.transform().position() + Vec3(0, 0.8f, 0);
  }
  // Picks the bottle up again if it is not in the hand.
  void Rehold(ItemWater& bottle) {
    if (player->holdItem.get() != &bottle) {
      Clear(bottle, kRoom);
      PickUp(bottle);
    }
    ASSERT_EQ(player->holdItem.get(), &bottle);
  }
  // Throws the held bottle into the well's mouth from a step away.
  void ThrowInto(const Vec3& mouth) {
    PlacePlayer(mouth + Vec3(0, -0.8f, -1.6f));
    LookAt(mouth);
    Throw();
  }
  // Which hit-water line the visitor's voice plays: true for the hurt (ghost) one.
  bool PlaysHurtLine(const NpcController& npc) {
    const DialogManager& d = *gm().dialogManager;
    const AudioClip* clip = d.audioSource->clip;
    const bool man = npc.npcData.npcGender == NpcGender::Man;
    const auto& hurt = man ? d.voiceManGhostWater : d.voiceWomanGhostWater;
    const auto& angry = man ? d.voiceManNormalWater : d.voiceWomanNormalWater;
    EXPECT_FALSE(hurt.empty());
    EXPECT_NE(clip, nullptr);
    const bool isHurt = std::find(hurt.begin(), hurt.end(), clip) != hurt.end();
    EXPECT_NE(isHurt, std::find(angry.begin(), angry.end(), clip) != angry.end());
    return isHurt;
  }
};

}  // namespace

TEST_F(HolyWater, EverySprayCostsOneUnitAndHurtsTheHauntedOrAngersTheOthersWithTheirLine) {
  Start();
  ItemWater& bottle = HoldBottle();
  EXPECT_EQ(bottle.textCapacity->text, "Capacity\n5/5");
  NpcController& npc = FaceWaitingVisitor();
  struct Case {
    NpcType type;
    bool hurt;
  };
  const Case cases[] = {{NpcType::Normal, false}, {NpcType::Possesed, true}, {NpcType::Suspicius, false},
                        {NpcType::Ghost, true}};
  int left = 5;
  for (const Case& c : cases) {
    npc.npcData.npcType = c.type;
    gm().dialogManager->audioSource->clip = nullptr;
    Interact();
    Interact();  // pressed again during the squeeze: ignored
    Seconds(0.6);
    --left;
    EXPECT_EQ(bottle.currentCapacity, left);
    EXPECT_EQ(bottle.textCapacity->text, fmt::format("Capacity\n{}/5", left));
    EXPECT_EQ(PlaysHurtLine(npc), c.hurt) << static_cast<int>(c.type);
  }
  // The last unit empties it; further presses do nothing and show nothing.
  Interact();
  Seconds(0.6);
  EXPECT_EQ(bottle.textCapacity->text, "Capacity\n0/5");
  const int sprays = bottle.sprays();
  Interact();
  Seconds(0.6);
  EXPECT_EQ(bottle.sprays(), sprays);
  EXPECT_EQ(bottle.currentCapacity, 0);
}

TEST_F(HolyWater, TheWellFillsAThrownBottleFromItsStockOnlyWhenItHoldsAllThatIsMissing) {
  Start();
  RefillAirSumur& well = this->well();
  const Vec3 mouth = WellAtFloor();
  ItemWater& bottle = HoldBottle();
  struct Case {
    int stock;
    int left;
    int stockAfter;
    int bottleAfter;
  };
  // Exactly the missing amount fills it and empties the well; one less fills nothing; a full bottle takes none.
  const Case cases[] = {{3, 2, 0, 5}, {2, 2, 2, 2}, {9, 5, 9, 5}};
  for (const Case& c : cases) {
    Rehold(bottle);
    well.SetWater(c.stock);
    bottle.currentCapacity = c.left;
    ThrowInto(mouth);
    // Whatever falls in splashes.
    EXPECT_TRUE(RunUntil([&] { return well.splashVFX->particleCount() > 0; }, 3));
    Seconds(1);
    EXPECT_EQ(well.currentAirSumur, c.stockAfter) << c.stock << " " << c.left;
    EXPECT_EQ(bottle.currentCapacity, c.bottleAfter);
    EXPECT_EQ(well.textSisaAirSumur->text,
              fmt::format("Kapasitas Air Yang Tersedia\n<b><color=#00FFFF><size=100%>{}/20</size></color></b>",
                          c.stockAfter));
  }
}

TEST_F(HolyWater, ABottleThrownMidSqueezeStopsTheSqueezeAndKeepsItsUnit) {
  Start();
  ItemWater& bottle = HoldBottle();
  NpcController& npc = FaceWaitingVisitor();
  npc.npcData.npcType = NpcType::Ghost;
  gm().dialogManager->audioSource->clip = nullptr;
  Interact();
  Seconds(0.1);
  Throw();
  EXPECT_EQ(player->holdItem.get(), nullptr);
  Seconds(0.6);
  EXPECT_EQ(bottle.currentCapacity, 5);
  EXPECT_EQ(bottle.sprays(), 0);
  EXPECT_EQ(gm().dialogManager->audioSource->clip, nullptr) << "no spray reached the visitor";
  EXPECT_FALSE(bottle.isUsing);
}

// A squeeze cut short by a key for a slot the bag lacks, or by a throw and a
// quick catch, never lets a second squeeze overlap it: the last unit sprays
// once, the bottle stays at 0, and the well then fills exactly what it lacks.
TEST_F(HolyWater, ACutShortSqueezeNeverSpraysWaterTheBottleDoesNotHave) {
  Start();
  RefillAirSumur& well = this->well();
  const Vec3 mouth = WellAtFloor();
  ItemWater& bottle = HoldBottle();
  struct Case {
    const char* what;
    std::function<void()> cut;
  };
  const Case cases[] = {
      {"a key for a slot the bag lacks", [&] { Press(Key::Digit9); }},
      {"a throw and a quick catch", [&] {
         Throw();
         PickUp(bottle);
         ASSERT_EQ(player->holdItem.get(), &bottle);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rehold(bottle);
    bottle.currentCapacity = 1;
    bottle.SetTextCapacity();
    well.SetWater(20);
    const int sprays = bottle.sprays();
    LookAt(Eye() + Vec3(0, 0, 3));
    Interact();
    Seconds(0.05);  // early in the squeeze: the catch is done before the trigger is in
    c.cut();
    Interact();
    Seconds(1);
    Interact();  // and once more, empty
    Seconds(1);
    EXPECT_EQ(bottle.sprays() - sprays, 1) << "one unit, one spray";
    EXPECT_EQ(bottle.currentCapacity, 0);
    EXPECT_EQ(bottle.textCapacity->text, "Capacity\n0/5");
    EXPECT_FALSE(bottle.isUsing);

    ThrowInto(mouth);
    EXPECT_TRUE(RunUntil([&] { return bottle.currentCapacity == 5; }, 3));
    Seconds(0.5);
    EXPECT_EQ(well.currentAirSumur, 15) << "the bottle and the well hold what they held";
    EXPECT_EQ(bottle.currentCapacity + well.currentAirSumur, 20);
  }
}

TEST_F(HolyWater, TheMistLeavesTheNozzleTowardTheCrosshair) {
  Start();
  ItemWater& bottle = HoldBottle();
  ParticleSystem& spray = *bottle.effectSpray;
  // Straight ahead, down at the floor, and off to the side: the mist follows the aim.
  const Vec3 eye = Eye();
  const Vec3 targets[] = {eye + Vec3(0, 0, 2), eye + Vec3(0.4f, -1.4f, 1.6f), eye + Vec3(-1.8f, 0.3f, 1.2f)};
  for (const Vec3& target : targets) {
    LookAt(target);
    const std::optional<Vec3> aimed = ItemPickUp::CrosshairPoint();
    ASSERT_TRUE(aimed.has_value());
    Interact();
    Seconds(0.3);  // the trigger is in: the puff has left
    ASSERT_FALSE(spray.particles().empty());
    Vec3 mean(0);
    for (const auto& p : spray.particles()) mean += glm::normalize(p.velocity);
    const Vec3 want = glm::normalize(*aimed - spray.transform().position());
    const float degrees = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(mean), want), -1.0f, 1.0f)));
    EXPECT_LT(degrees, 12.0f) << "aimed at " << target.x << "," << target.y << "," << target.z;
    const float fromNozzle = glm::length(spray.transform().position() - bottle.object().FindChild("Nozzle")->transform().position());
    EXPECT_LT(fromNozzle, 1e-4f) << "the mist starts at the nozzle";
    Seconds(0.8);
  }
}
