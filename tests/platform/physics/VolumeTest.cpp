/*
 * Moves a kinematic ball, a character and a crate in and out of a trigger box and compares the
 * enter and exit lines that recorders collect. The fixture sets up the volume and the ball in a
 * fresh physics world. Each test then changes transforms, activity, layers or velocity, steps the
 * world with Run and reads the lines. They pile up until a test clears them, so an exact list also
 * proves that nothing extra was raised.
 */
#include <gtest/gtest.h>

#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsTestWorld.h"
#include "platform/physics/SphereCollider.h"

namespace jm::test {
namespace {

// A volume at the origin and a kinematic ball that the test moves by its transform.
class VolumeTest : public ::testing::Test {
 protected:
  VolumeTest()
      : volume(world.Box("Volume", {0, 1, 0}, {2, 2, 2})),
        ball(world.engine.scene().CreateObject("Ball")),
        volumeHooks(volume.AddComponent<HookRecorder>()),
        ballHooks(ball.AddComponent<HookRecorder>()) {
    volume.GetComponent<BoxCollider>()->SetTrigger(true);
    // Starts well outside: the volume spans x from -1 to 1, and the ball reaches only from -5.25
    // to -4.75.
    ball.transform().SetPosition({-5, 1, 0});
    ball.AddComponent<SphereCollider>(0.25f);
    ball.AddComponent<RigidBody>(RigidBody::Def{.kinematic = true});
  }
  // Sets the transform and runs one step, so each call is one chance for the volume to notice the
  // change. Height and depth stay on the volume's centre line.
  void MoveBallTo(float x) {
    ball.transform().SetPosition({x, 1, 0});
    world.Run(1);
  }
  // Must stay the first member: members are built in declaration order, and the references below
  // are bound to objects created in this world.
  PhysicsTestWorld world;
  SceneObject& volume;
  SceneObject& ball;
  HookRecorder& volumeHooks;
  HookRecorder& ballHooks;
};

TEST_F(VolumeTest, EnterAndExitOncePerCrossingOnBothSides) {
  // The second pass goes back from 5 to -5. Each pass stops at -1, -0.5, 0, 0.5 and 1 while
  // overlapping, and these repeated steps inside must add no lines.
  for (int crossing = 0; crossing < 2; ++crossing)
    for (float x = -5; x <= 5; x += 0.5f) MoveBallTo(crossing ? -x : x);
  EXPECT_EQ(volumeHooks.lines,
            (std::vector<std::string>{"enter Ball", "exit Ball", "enter Ball", "exit Ball"}));
  EXPECT_EQ(ballHooks.lines,
            (std::vector<std::string>{"enter Volume", "exit Volume", "enter Volume", "exit Volume"}));
}

TEST_F(VolumeTest, EnterComesOnTheFirstStepInside) {
  MoveBallTo(-1.5f);  // just outside (ball radius 0.25)
  EXPECT_TRUE(volumeHooks.lines.empty());
  // The ball now spans -1.25 to -0.75 and cuts the volume's face at -1.
  MoveBallTo(-1.0f);
  EXPECT_EQ(volumeHooks.lines, std::vector<std::string>{"enter Ball"});
}

TEST_F(VolumeTest, LeavingTheWorldInsideRaisesNoExitAndComingBackRaisesEnter) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&, bool)> setPresent;
  } cases[] = {
      {"deactivate object", [](SceneObject& o, bool on) { o.SetActive(on); }},
      {"disable collider", [](SceneObject& o, bool on) { o.GetComponent<Collider>()->SetEnabled(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    volumeHooks.lines.clear();
    MoveBallTo(0);
    c.setPresent(ball, false);
    // Several steps without the ball, so that a late exit would show up as well.
    world.Run(3);
    EXPECT_EQ(volumeHooks.lines, std::vector<std::string>{"enter Ball"});
    c.setPresent(ball, true);
    world.Run(1);
    EXPECT_EQ(volumeHooks.lines, (std::vector<std::string>{"enter Ball", "enter Ball"}));
    // Proves the return was tracked as a real entry, and leaves the ball outside for the next
    // case.
    MoveBallTo(-5);
    EXPECT_EQ(volumeHooks.lines.back(), "exit Ball");
  }
}

TEST_F(VolumeTest, HooksMayDestroyOrDeactivateWhatTheyTouch) {
  SceneObject& second = world.engine.scene().CreateObject("Second");
  second.transform().SetPosition({-5, 1, 0.5f});
  second.AddComponent<SphereCollider>(0.25f);
  second.AddComponent<RigidBody>(RigidBody::Def{.kinematic = true});
  auto& secondHooks = second.AddComponent<HookRecorder>();
  // The volume destroys the ball and deactivates the second one when they enter in the same step.
  volumeHooks.onEnter = [&](Collider& other) {
    if (other.object().name() == "Ball")
      world.engine.scene().Destroy(other.object());
    else
      other.object().SetActive(false);
  };
  // Both transforms are set before any step; MoveBallTo would step in between and split the two
  // entries.
  ball.transform().SetPosition({0, 1, 0});
  second.transform().SetPosition({0, 1, 0.5f});
  world.Run(3);
  EXPECT_EQ(volumeHooks.lines, (std::vector<std::string>{"enter Ball", "enter Second"}));
  EXPECT_TRUE(secondHooks.lines.empty());  // deactivated before its turn
  EXPECT_EQ(world.engine.scene().Find("Ball"), nullptr);
  EXPECT_EQ(world.physics.colliderCount(), 1u);  // only the volume is left in the world
}

TEST_F(VolumeTest, CharacterWalkingThroughIsSeenOnce) {
  world.Floor();
  SceneObject& player = world.engine.scene().CreateObject("Player");
  player.transform().SetPosition({-4, 0.9f, 0});
  auto& cc = player.AddComponent<CharacterController>();
  // 160 moves of 0.05 cover 8 units, from -4 to about 4, well past the far face at 1. The downward
  // part keeps the player on the floor.
  for (int i = 0; i < 160; ++i) {
    cc.Move(Vec3(0.05f, -0.1f, 0));
    world.Run(1);
  }
  EXPECT_GT(player.transform().position().x, 3.0f);  // walked through: a volume does not block
  EXPECT_EQ(volumeHooks.lines, (std::vector<std::string>{"enter Player", "exit Player"}));
}

TEST_F(VolumeTest, WhatRestsInsideStaysInsideUntilEitherSideChanges) {
  // A crate falls into the volume and sleeps there; a still world raises
  // nothing more, and each change of either side raises what it changed.
  world.Floor();
  SceneObject& crate = world.Box("Crate", {0.5f, 0.6f, 0}, {0.4f, 0.4f, 0.4f}, "Item");
  crate.AddComponent<RigidBody>();
  auto& crateHooks = crate.AddComponent<HookRecorder>();
  world.Run(300);
  // The steps below are about a resting crate, so the test stops here if it has not fallen asleep.
  ASSERT_TRUE(crate.GetComponent<RigidBody>()->IsSleeping());
  ASSERT_EQ(volumeHooks.lines, std::vector<std::string>{"enter Crate"});
  const int item = Layers::NameToLayer("Item"), def = Layers::NameToLayer("Default");
  // Order matters: each step starts from the state the one before left, so every exit is undone by
  // the next enter, and the push comes last because nothing brings the crate back.
  const struct {
    const char* name;
    std::function<void()> change;
    const char* heard;  // by the volume, then nothing more while all is still
  } steps[] = {
      {"nothing", [] {}, nullptr},
      {"volume moved away", [&] { volume.transform().SetPosition({6, 1, 0}); }, "exit Crate"},
      {"volume moved back", [&] { volume.transform().SetPosition({0, 1, 0}); }, "enter Crate"},
      {"layers stop colliding", [&] { world.physics.SetLayersCollide(item, def, false); }, "exit Crate"},
      {"layers collide again", [&] { world.physics.SetLayersCollide(item, def, true); }, "enter Crate"},
      {"crate pushed out", [&] { crate.GetComponent<RigidBody>()->SetVelocity({8, 2, 0}); }, "exit Crate"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    volumeHooks.lines.clear();
    crateHooks.lines.clear();
    step.change();
    world.Run(200);
    // Compares addresses, which works because step is a reference into the array. Only the pushed
    // crate may still be moving.
    const bool pushed = &step == &steps[std::size(steps) - 1];
    EXPECT_TRUE(pushed || crate.GetComponent<RigidBody>()->IsSleeping());  // asleep again
    EXPECT_EQ(volumeHooks.lines, step.heard ? std::vector<std::string>{step.heard} : std::vector<std::string>{});
    // Counts only lines about the volume, as the crate may also record other contacts. The sum is
    // one because a step raises either an enter or an exit.
    EXPECT_EQ(crateHooks.Count("enter Volume") + crateHooks.Count("exit Volume"), step.heard ? 1 : 0);
  }
}

}  // namespace
}  // namespace jm::test
