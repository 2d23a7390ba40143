#include "ItemsFixture.h"
#include "items/FlashlightAdjust.h"
#include "items/ItemSenter.h"
#include "items/ScannerMaskView.h"
#include "items/ScannerSakti.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "player/SwayAndBobController.h"
#include <fmt/format.h>

using namespace jm;
using namespace jm::platform;

namespace {

class Tools : public test::ItemsFixture {
 protected:
  ScannerSakti& HoldScanner() {
    auto& scanner = One<ScannerSakti>("Scanner Sakti");
    Clear(scanner, kRoom);
    PickUp(scanner);
    EXPECT_EQ(player->holdItem.get(), &scanner);
    return scanner;
  }
  ScannerMaskView& View() { return *player->scannerMask->GetComponent<ScannerMaskView>(); }
};

}  // namespace

TEST_F(Tools, TheScannerViewShowsOnlyOnceTheScannerIsUpAndGoesWhenItIsLoweredOrThrown) {
  Start();
  ScannerSakti& scanner = HoldScanner();
  SceneObject& mask = *player->scannerMask;
  // Up and straight down again within half a second: the view never shows.
  Interact();
  Seconds(0.2);
  Interact();
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    ASSERT_FALSE(mask.activeSelf()) << i;
  }
  EXPECT_FALSE(scanner.isUsing);
  // Up for good: after half a second the view shows.
  Interact();
  Seconds(0.45);
  EXPECT_FALSE(mask.activeSelf());
  Seconds(0.15);
  EXPECT_TRUE(mask.activeSelf());
  // Throwing it while up takes the view away and lets the hand sway again.
  Throw();
  EXPECT_FALSE(mask.activeSelf());
  EXPECT_FALSE(scanner.isUsing);
  EXPECT_TRUE(player->swayNBob->sway);
}

TEST_F(Tools, TheScannerReadsAStrongTraceOnTheHauntedAndAWeakOneOnOrdinaryVisitors) {
  Start();
  HoldScanner();
  NpcController& npc = FaceWaitingVisitor();
  Interact();
  Seconds(0.6);
  ScannerMaskView& view = View();
  // Each reading strays around the visitor's own trace; the band word is always written.
  struct Case {
    NpcType type;
    int lo, hi;
  };
  const Case cases[] = {{NpcType::Ghost, 55 - ScannerMaskView::kNoise, 95 + ScannerMaskView::kNoise},
                        {NpcType::Normal, 5 - ScannerMaskView::kNoise, 40 + ScannerMaskView::kNoise},
                        {NpcType::Possesed, 55 - ScannerMaskView::kNoise, 95 + ScannerMaskView::kNoise}};
  for (const Case& c : cases) {
    npc.npcData.npcType = c.type;
    npc.npcData.npcName += "'";  // a new visit draws a new trace
    Seconds(0.6);
    for (int reading = 0; reading < 6; ++reading) {
      const int level = view.lastLevel();
      EXPECT_GE(level, std::max(0, c.lo));
      EXPECT_LE(level, std::min(100, c.hi));
      EXPECT_EQ(view.textReading->text, fmt::format("Jejak Gaib: {}%", level));
      EXPECT_EQ(view.textWord->text, ScannerMaskView::WordFor(level));
      Seconds(0.5);
    }
  }
  // Looking away: nothing is sensed.
  LookAt(Eye() + Vec3(-3, 0, 0));
  Seconds(0.6);
  EXPECT_EQ(view.lastLevel(), -1);
  EXPECT_EQ(view.textReading->text, "Jejak Gaib: --");
}

TEST(ScannerTrace, OverManyVisitsTheTraceSeparatesTheHauntedFromTheOrdinaryMostOfTheTimeButNotAlways) {
  Random::Shared().Seed(11);
  int strongHaunted = 0, strongOrdinary = 0, faintEither = 0;
  constexpr int kVisits = 400;
  for (int i = 0; i < kVisits; ++i) {
    const int haunted = ScannerMaskView::DrawTrace(i % 2 ? NpcType::Ghost : NpcType::Possesed);
    const int ordinary = ScannerMaskView::DrawTrace(i % 2 ? NpcType::Normal : NpcType::Suspicius);
    strongHaunted += haunted >= ScannerMaskView::kStrong;
    strongOrdinary += ordinary >= ScannerMaskView::kStrong;
    faintEither += std::string(ScannerMaskView::WordFor(haunted)) == "Samar" ||
                   std::string(ScannerMaskView::WordFor(ordinary)) == "Samar";
  }
  EXPECT_GT(strongHaunted, kVisits * 3 / 4);
  EXPECT_LT(strongOrdinary, kVisits / 10);
  EXPECT_GT(faintEither, kVisits / 10);  // the middle band stays ambiguous: the other tools decide
}

TEST_F(Tools, TheFlashlightBeamFollowsTheViewAndDimsTowardANearWall) {
  Start({});
  auto& senter = One<ItemSenter>("Senter");
  Clear(senter, kOutside + Vec3(0, 0, 1.2f));
  FlashlightAdjust& beam = *senter.senterLight;
  Light& light = *beam.flashlight;
  const float full = beam.maxIntensity;
  ASSERT_GT(full, 0);
  const Vec3 authored = senter.lightPos;
  PickUp(senter);
  ASSERT_EQ(player->holdItem.get(), &senter);
  // Looking at open sky: full strength at once; the beam sits on the view.
  PlacePlayer(kOutside);
  LookAt(Eye() + Vec3(0, 2, 0.3f));
  Seconds(0.2);
  EXPECT_FLOAT_EQ(light.intensity, full);
  EXPECT_NEAR(glm::length(beam.transform().position() - Eye()), 0, 1e-3);
  // A wall at arm's length: the beam eases down toward the near target, not at once.
  SceneObject& wall = engine->scene().CreateObject("Wall");
  wall.transform().SetPosition(Eye() + Vec3(0, 0, 0.6f));
  wall.AddComponent<BoxCollider>(Vec3(3, 3, 0.1f));
  LookAt(Eye() + Vec3(0, 0, 1));
  Seconds(0.1);
  const float early = beam.intensity();
  EXPECT_LT(early, full);
  Seconds(2);
  const float target = FlashlightAdjust::kLowEnd +
                       (full - FlashlightAdjust::kLowEnd) * std::sqrt((0.55f) / beam.maxDistance);
  EXPECT_LT(beam.intensity(), early);
  EXPECT_NEAR(beam.intensity(), target, 0.4f);
  EXPECT_GE(light.intensity, 0.0f);
  // Thrown, the light goes back to its place on the flashlight, pointing along it.
  Throw();
  EXPECT_NEAR(glm::length(beam.transform().localPosition() - authored), 0, 1e-5);
  EXPECT_NEAR(std::abs(glm::dot(beam.transform().localRotation(), Quat(1, 0, 0, 0))), 1, 1e-5);
}
