// World values of nested transforms follow every change above them, however
// often they were asked for before.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace jm::test {
namespace {

using namespace jm::platform;

void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, ANestedPartFollowsEveryMoveTurnScaleAndNewParentAboveIt) {
  Engine engine;
  Scene& scene = engine.scene();
  SceneObject& body = scene.CreateObject("Body");
  SceneObject& arm = scene.CreateObject("Arm", &body);
  SceneObject& hand = scene.CreateObject("Hand", &arm);
  arm.transform().SetLocalPosition({1, 0, 0});
  hand.transform().SetLocalPosition({0, 0, 1});
  ExpectNear(hand.transform().position(), {1, 0, 1});  // asked, so kept

  body.transform().SetPosition({0, 2, 0});
  ExpectNear(hand.transform().position(), {1, 2, 1});
  body.transform().SetEulerAngles({0, 90, 0});  // +Z turns to +X... and +X to -Z
  ExpectNear(hand.transform().position(), {1, 2, -1});
  ExpectNear(hand.transform().forward(), {1, 0, 0});
  arm.transform().SetLocalScale(Vec3(2));
  ExpectNear(hand.transform().position(), {2, 2, -1});
  ExpectNear(Vec3(hand.transform().WorldMatrix()[3]), hand.transform().position());

  // A new parent: the world pose is kept, then follows the new parent.
  SceneObject& table = scene.CreateObject("Table");
  table.transform().SetPosition({5, 0, 0});
  const Vec3 before = hand.transform().position();
  hand.SetParent(&table);
  ExpectNear(hand.transform().position(), before);
  table.transform().SetPosition({6, 0, 0});
  ExpectNear(hand.transform().position(), before + Vec3(1, 0, 0));
  body.transform().SetPosition({0, 9, 0});  // the old parent no longer moves it
  ExpectNear(hand.transform().position(), before + Vec3(1, 0, 0));
  // Keeping the local pose instead: the world one is the new parent's at once.
  const Vec3 local = hand.transform().localPosition();
  hand.SetParent(&body, false);
  ExpectNear(hand.transform().position(), Vec3(0, 9, 0) + body.transform().rotation() * local);
}

}  // namespace
}  // namespace jm::test
