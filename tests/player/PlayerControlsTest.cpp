/*
 * Drives the player through a small test world and measures how it walks, looks, bobs and sways.
 * Input is set on the world's input object and takes effect when frames are run. An action value
 * set by hand stays until it is set again, so the tests return it to zero when the motion should
 * end. The expected distances rest on a frame lasting one sixtieth of a second: 60 frames at 3 m/s
 * cover 3 m.
 */
#include <gtest/gtest.h>

#include "player/HeadBobController.h"
#include "player/PlayerMovement.h"
#include "player/PlayerWorld.h"
#include "player/SwayAndBobController.h"
#include "platform/physics/CharacterController.h"

namespace jm::test {
namespace {

class PlayerControlsTest : public ::testing::Test {
 protected:
  PlayerControlsTest() {
    w.camera().SetManualRotation(0, 0);  // facing +Z
    w.Place({0, 0, 0});
    // A few frames before measuring let the player settle where it was placed.
    w.Run(10);
  }
  Vec3 Feet() const { return w.player->transform().position(); }
  // Holds keys for a number of frames, then lets them go; returns how far the feet went.
  float Walk(std::initializer_list<Key> keys, int frames) {
    const Vec3 from = Feet();
    for (Key k : keys) w.input.FeedKey(k, true);
    w.Run(frames);
    for (Key k : keys) w.input.FeedKey(k, false);
    w.Run(1);
    const Vec3 d = Feet() - from;
    // Height is left out, so a small rise or drop does not count as walking.
    return std::sqrt(d.x * d.x + d.z * d.z);
  }
  PlayerWorld w;
};

TEST_F(PlayerControlsTest, TheKeysWalkAtThreeAndShiftSprintsAtTwiceThat) {
  const float walk = Walk({Key::W}, 60);
  const float sprint = Walk({Key::W, Key::LeftShift}, 60);
  EXPECT_NEAR(walk, 3.0f, 0.15f);
  EXPECT_NEAR(sprint / walk, 2.0f, 0.05f);
  // Two keys simply added together would give 3 * 1.41, about 4.2 m, so the input has to be
  // limited to the length of a single direction.
  const float diagonal = Walk({Key::W, Key::D}, 60);
  EXPECT_NEAR(diagonal, walk, 0.1f) << "diagonal walking is no faster";
}

TEST_F(PlayerControlsTest, AStickAtNinetyFourPercentWalksAndAtNinetyFiveSprints) {
  // The two deflections sit on either side of the sprint threshold. Over 30 frames, half a second,
  // they should cover 1.5 m and 3 m.
  for (const auto& [deflection, speed] : {std::pair{0.94f, 3.0f}, std::pair{0.95f, 6.0f}}) {
    const Vec3 from = Feet();
    w.input.SetActionValue("Move", {0, deflection});
    w.Run(30);
    w.input.SetActionValue("Move", {0, 0});
    w.Run(1);
    EXPECT_NEAR(glm::length(Feet() - from), speed * 0.5f, 0.1f) << deflection;
    EXPECT_EQ(w.player->joystickValue, Vec2(0)) << "letting go stops the player at once";
  }
}

TEST_F(PlayerControlsTest, WalkingIntoAWallStopsAtItsFace) {
  // The box is centred on z = 2.1 and 0.2 deep, which puts its near face at 2.1 - 0.1.
  w.Box("Wall", {0, 1.4f, 2.1f}, {6, 2.8f, 0.2f});  // face at z = 2
  w.Run(1);
  // Two seconds at 3 m/s would carry the player 6 m, well past the wall, if nothing stopped it.
  Walk({Key::W}, 120);
  EXPECT_NEAR(Feet().z, 2.0f - 0.3f, 0.05f) << "the capsule's radius from the face";
  EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
  auto& move = *w.player->object().GetComponent<PlayerMovement>();
  EXPECT_NEAR(move.verticalVelocity.y, -1.0f, 0.2f) << "on the ground the fall speed stays near -1";
}

TEST_F(PlayerControlsTest, TheLookTurnsByPixelsTimesSensitivityWithinThePitchLimits) {
  struct Case {
    Vec2 drag;  // pixels this frame, y up
    float yaw, pitch;
  };
  // One pixel turns the view by 0.25 degrees, so 8 pixels up give a pitch of -2, up being
  // negative. 400 pixels would give 100 degrees and are held at 60 looking down and 65 looking up.
  const Case cases[] = {{{1, 0}, 0.25f, 0}, {{0.5f, 0}, 0.125f, 0}, {{2, 0}, 0.5f, 0}, {{0, 8}, 0, -2}, {{0, -400}, 0, 60}, {{0, 400}, 0, -65}};
  for (const Case& c : cases) {
    w.camera().SetManualRotation(0, 0);
    w.input.SetActionValue("Look", c.drag);
    w.Run(1);
    w.input.SetActionValue("Look", {0, 0});
    w.Run(1);
    EXPECT_FLOAT_EQ(w.camera().rotationY, c.yaw) << c.drag.x << "," << c.drag.y;
    EXPECT_FLOAT_EQ(w.camera().rotationX, c.pitch) << c.drag.x << "," << c.drag.y;
  }
  GameEventManager::instance->SensitivityChange(0.2f);
  EXPECT_FLOAT_EQ(w.camera().sensitivity, 0.2f);
  // The last case left the camera pitched to -65, and the orientation object has not followed it.
  EXPECT_NEAR(w.player->orientation->transform().eulerAngles().x, 0.0f, 1e-3f) << "the facing keeps yaw only";
}

TEST_F(PlayerControlsTest, SlowMouseMotionOfAPixelAFrameTurnsTheViewSteadily) {
  w.camera().SetManualRotation(0, 0);
  for (int i = 0; i < 60; ++i) {
    w.input.SetActionValue("Look", i < 30 ? Vec2(1, 0) : Vec2(0, -1));  // one pixel across, then one down
    w.Run(1);
  }
  w.input.SetActionValue("Look", {0, 0});
  w.Run(1);
  EXPECT_FLOAT_EQ(w.camera().rotationY, 7.5f) << "thirty pixels at 0.25 degrees each";
  EXPECT_FLOAT_EQ(w.camera().rotationX, 7.5f);
}

TEST_F(PlayerControlsTest, TheHeadBobsWithOneFootstepPerCycleOnlyWhileWalking) {
  auto& bob = *w.player->mainCam->object().parent()->GetComponent<HeadBobController>();
  int steps = 0;
  bob.onFootstep.Add([&] { ++steps; });
  w.Run(120);
  EXPECT_EQ(steps, 0);
  w.input.FeedKey(Key::W, true);
  w.Run(300);  // 5 s at 3 m/s: the bob runs at 10 * 1.5 * 0.67 rad/s, about 1.6 cycles a second
  w.input.FeedKey(Key::W, false);
  // About 1.6 cycles a second for 5 s makes 8 steps, with one either way allowed for where the
  // cycle starts and ends.
  EXPECT_GE(steps, 7);
  EXPECT_LE(steps, 9);
  w.Run(120);
  EXPECT_LT(glm::length(bob.transform().localPosition() - bob.startPos), 1e-3f) << "eased back to rest";
}

TEST_F(PlayerControlsTest, RaisingAToolSnapsTheItemHolderHomeAndTheSwaySaturates) {
  SwayAndBobController& sway = *w.player->swayNBob;
  // A drag of 50 pixels is large enough to push the sway to both its limits. The signs below are
  // negative because the item trails behind the turn.
  w.input.SetActionValue("Look", {50, 0});
  w.Run(1);
  EXPECT_FLOAT_EQ(sway.swayPos.x, -sway.maxStepDistance);
  EXPECT_FLOAT_EQ(sway.swayEulerRot.y, -sway.maxRotationStep);
  w.Run(5);
  // The holder must have left its rest position, or the snap home below would prove nothing.
  EXPECT_GT(glm::length(sway.transform().localPosition()), 0.01f);
  sway.EnableSwayBob(false);
  // No frame has run since the call, so the reset happens inside EnableSwayBob itself.
  EXPECT_EQ(sway.transform().localPosition(), Vec3(0));
  w.Run(5);
  // The look input is still at 50 here, so the holder stays home because sway is off and not for
  // lack of motion.
  EXPECT_LT(glm::length(sway.transform().localPosition()), 0.01f);
  w.input.SetActionValue("Look", {0, 0});
}

}  // namespace
}  // namespace jm::test
