#include <string>

#include "ItemsFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "settings/AudioManager.h"

using namespace jm;
using namespace jm::platform;

namespace {

class Throwing : public test::ItemsFixture {
 protected:
  // The clips the effects source has sounded since the last call.
  std::vector<std::string> HeardEffects() {
    std::vector<std::string> out;
    const AudioSource* sfx = AudioManager::instance->SFXSource.get();
    for (const AudioVoice& v : Audio::Current().voices())
      if (v.source.get() == sfx && v.clip && v.time < 0.05) out.push_back(v.clip->name());
    return out;
  }
  bool Heard(const std::string& prefix) {
    for (const std::string& n : HeardEffects())
      if (n.starts_with(prefix)) return true;
    return false;
  }
};

}  // namespace

TEST_F(Throwing, AStoneThrownAlongTheViewLandsAheadAndPlaysItsImpactSound) {
  Start({"Batu"});
  ItemPickUp& stone = One("Batu");
  Clear(stone, kRoom + Vec3(-2, 0, 0));
  PickUp(stone);
  ASSERT_EQ(player->holdItem.get(), &stone);
  PlacePlayer(kRoom + Vec3(-2, 0, -1.2f));
  const Vec3 target = kRoom + Vec3(-2, 0, 1.7f);
  LookAt(target);
  const int before = AudioManager::instance->sfxPlayed();
  Throw();
  ASSERT_TRUE(RunUntil([&] { return Heard("impact_stone"); }, 3)) << "no stone impact was heard";
  EXPECT_GT(AudioManager::instance->sfxPlayed(), before);
  Seconds(2);
  // It flew along the view: ahead of the player, close to the line of sight.
  const Vec3 at = stone.transform().position();
  EXPECT_GT(at.z, kRoom.z - 0.5f);
  EXPECT_NEAR(at.x, kRoom.x - 2, 0.6f);
  EXPECT_LT(at.y, 0.3f);
}

TEST_F(Throwing, TheImpactSoundIsBonkOnThePlayerElseTheItemsOwnOrStone) {
  Start({"Batu"});
  ItemPickUp& stone = One("Batu");
  ItemPickUp& senter = One("Senter");
  SceneObject& wall = engine->scene().CreateObject("Wall");
  EXPECT_EQ(stone.ImpactSound(wall), "Impact Stone");
  EXPECT_EQ(senter.ImpactSound(wall), "Impact Plastic");
  stone.namaSFXOnCollision = "  \t";
  EXPECT_EQ(stone.ImpactSound(wall), "Impact Stone");
  EXPECT_EQ(senter.ImpactSound(player->object()), "Bonk");
}

TEST_F(Throwing, AnItemThatFallsOutOfThePlayAreaComesBackAboveThePlayer) {
  Start({"Batu"});
  ItemPickUp& stone = One("Batu");
  // Open sky: 3 above the player; under a ceiling at 2.8: 1.25 below it.
  struct Case {
    Vec3 feet;
    bool ceiling;
    float height;
  };
  const Case cases[] = {{kOutside, false, 3.0f}, {kOutside + Vec3(0, 0, 7.5f), true, 1.55f}};
  for (const Case& c : cases) {
    if (c.ceiling) {
      SceneObject& roof = engine->scene().CreateObject("Ceiling");
      roof.transform().SetPosition(c.feet + Vec3(0, 2.9f, 0));
      roof.AddComponent<BoxCollider>(Vec3(2, 0.2f, 2));
    }
    PlacePlayer(c.feet);
    const Vec3 feet = player->transform().position();
    // Over the edge of the ground, far from the house.
    stone.transform().SetPosition({25, 1, 10});
    const auto above = [&] {
      const Vec3 p = stone.transform().position();
      return std::abs(p.y - (feet.y + c.height)) < 0.02f && glm::length(Vec3(p.x - feet.x, 0, p.z - feet.z)) < 0.01f;
    };
    EXPECT_TRUE(RunUntil(above, 6)) << c.height;
    // From there it falls and lies by the player again, in the game.
    Seconds(2);
    EXPECT_LT(glm::length(stone.transform().position() - feet), 1.5f);
  }
}

TEST_F(Throwing, AGameLoadedWithAFullBagLaysItOutApartAndSilently) {
  SaveOwning(test::kOwnedTools);
  NewEngine(7);
  input = &engine->AddService<Input>();
  ASSERT_TRUE(LoadGameplay());
  player = Player::player;
  int impacts = 0;
  for (int frame = 0; frame < 240; ++frame) {  // every item spawned and come to rest
    Frames(1);
    for (const std::string& clip : HeardEffects())
      impacts += clip.starts_with("impact_") || clip.starts_with("bonk");
  }
  EXPECT_EQ(impacts, 0) << "laying out the bag is not a crash of tools";
  // Each tool lies on its own spot on the table.
  std::vector<ItemPickUp*> laid;
  for (const char* name : {"Senter", "Termometer", "Pengukur Nadi", "Air Suci", "Scanner Sakti"})
    for (ItemPickUp* i : Spawned(name)) laid.push_back(i);
  ASSERT_EQ(laid.size(), 5u);
  for (std::size_t a = 0; a < laid.size(); ++a)
    for (std::size_t b = a + 1; b < laid.size(); ++b)
      EXPECT_GT(glm::length(laid[a]->transform().position() - laid[b]->transform().position()), 0.2f)
          << laid[a]->itemPUSO->nameItem << " and " << laid[b]->itemPUSO->nameItem;
  // Settled, a thrown stone sounds as before.
  auto stones = Spawned("Batu");
  ASSERT_FALSE(stones.empty());
  EXPECT_FALSE(stones.front()->settling());
}
