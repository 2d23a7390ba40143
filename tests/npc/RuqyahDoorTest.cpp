/*
 * Turns one door leaf through a real engine and reads its yaw frame by frame. DoorRig wires a
 * trigger to a leaf; a test then calls BukaPintu, lets time pass with Seconds, and checks Yaw and
 * isOpened.
 */
#include <gtest/gtest.h>

#include "npc/BukaPintuRuqyah.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

using namespace jm;
using namespace jm::platform;

namespace {

struct DoorRig {
  DoorRig() {
    leaf = &engine.scene().CreateObject("Leaf");
    door = &engine.scene().CreateObject("Trigger").AddComponent<BukaPintuRuqyah>();
    door->pintunya = leaf;
    engine.RunFrame();
  }
  void Seconds(double s) {
    // Counts 60 frames to a second; adding 0.5 rounds to the nearest frame, so 0.6 s gives 36.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.RunFrame();
  }
  float Yaw() const { return leaf->transform().eulerAngles().y; }

  Engine engine;
  SceneObject* leaf;
  BukaPintuRuqyah* door;
};

}  // namespace

TEST(RuqyahDoor, EachToggleTurnsTheLeafOverOneSecond) {
  DoorRig rig;
  rig.door->BukaPintu();
  EXPECT_TRUE(rig.door->isOpened);
  rig.Seconds(0.5);
  EXPECT_GT(rig.Yaw(), 20.0f);
  EXPECT_LT(rig.Yaw(), 70.0f);
  rig.Seconds(0.6);
  EXPECT_NEAR(rig.Yaw(), 90.0f, 0.01f);
  rig.door->BukaPintu();
  rig.Seconds(1.1);
  EXPECT_FALSE(rig.door->isOpened);
  // Compared as an angle difference, because a shut leaf may read just under 360 instead of 0.
  EXPECT_NEAR(DeltaAngle(rig.Yaw(), 0), 0.0f, 0.01f);
}

TEST(RuqyahDoor, ATogglePartWayThroughATurnTakesOverFromIt) {
  DoorRig rig;
  rig.door->BukaPintu();
  rig.Seconds(0.4);
  const float partWay = rig.Yaw();
  rig.door->BukaPintu();  // a second visitor leaves the volume mid-turn
  rig.Seconds(0.3);
  EXPECT_LT(rig.Yaw(), partWay) << "it turns back from where it was";
  rig.Seconds(0.8);
  EXPECT_FALSE(rig.door->isOpened);
  EXPECT_NEAR(DeltaAngle(rig.Yaw(), 0), 0.0f, 0.01f) << "the opening turn does not carry on";
}
