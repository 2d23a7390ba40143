/*
 * Moves capsule characters through small scenes and checks where they stop, stand, climb or fall.
 * Some tests add a Walker, which turns a fixed walk plus gravity into one controller move per
 * tick; others call Move directly to control the exact motion. The fixture supplies one world and
 * a spawn helper, while the table-driven tests build a new world per case so that one obstacle
 * cannot affect the next. A Walker needs a controller on the same object before its first tick.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsTestWorld.h"
#include "support/LogCapture.h"

namespace jm::test {
namespace {

// Walks a character at a fixed velocity with gravity, as the player code does.
class Walker : public Component {
 public:
  explicit Walker(Vec3 v) : walk(v) {}
  void Tick(float dt) override {
    // The result is used unchecked, so the controller must already be on this object when the
    // first tick comes.
    auto* cc = object().GetComponent<CharacterController>();
    velocity.x = walk.x;
    velocity.z = walk.z;
    // On the ground a steady -1 m/s keeps pressing the capsule down, so the next move meets the
    // floor again. In the air the fall speed builds up by 9.8 * dt per tick.
    velocity.y = cc->isGrounded() ? -1.0f : velocity.y - 9.8f * dt;
    cc->Move(velocity * dt);
    // Taking back the vertical speed the controller reports keeps a blocked fall or rise from
    // being carried into the next tick.
    velocity.y = cc->velocity().y;
  }
  Vec3 walk;
  Vec3 velocity{0, 0, 0};
};

class CharacterControllerTest : public ::testing::Test {
 protected:
  // The capsule's centre lies 0.9 m above the transform, so the object's position is where the
  // feet are. It is placed before the controller is added, and the Walker comes last because it
  // depends on the controller.
  CharacterController& Spawn(const Vec3& feet, const Vec3& walk) {
    SceneObject& o = world.engine.scene().CreateObject("Player");
    o.SetLayer(Layers::NameToLayer("Player"));
    o.transform().SetPosition(feet);
    auto& cc = o.AddComponent<CharacterController>(CharacterController::Def{.center = {0, 0.9f, 0}});
    o.AddComponent<Walker>(walk);
    return cc;
  }
  Vec3 Feet(const CharacterController& cc) const { return cc.transform().position(); }
  PhysicsTestWorld world;
};

TEST_F(CharacterControllerTest, StandsGroundedOnTheFloor) {
  world.Floor();
  // Starting half a metre up makes the character fall and land, so the grounded state has to come
  // from a real contact.
  auto& cc = Spawn({0, 0.5f, 0}, {0, 0, 0});
  world.Run(60);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(Feet(cc).y, 0.0f, 0.03f);
  EXPECT_NEAR(cc.velocity().y, 0.0f, 0.05f);
  EXPECT_NEAR(cc.groundNormal().y, 1.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, ClimbsALowStepAndStopsAtAWall) {
  world.Floor();
  world.Box("Step", {4, 0.125f, 0}, {4, 0.25f, 4}, "Static");  // top at 0.25, x from 2 to 6
  world.Box("Wall", {7, 1.5f, 0}, {2, 3, 4}, "Static");         // face at x = 6
  auto& cc = Spawn({0, 0, 0}, {3, 0, 0});
  // The starting value -1 fails the later check if the character never reaches the sampled
  // stretch.
  float onStep = -1;
  for (int i = 0; i < 180; ++i) {
    world.Run(1);
    // At 3 m/s the character covers about 0.05 m per frame, so a window 0.2 m wide cannot be
    // jumped over. The last height seen in it is kept.
    if (std::abs(Feet(cc).x - 3.5f) < 0.1f) onStep = Feet(cc).y;
  }
  EXPECT_NEAR(onStep, 0.25f, 0.04f);
  EXPECT_NEAR(Feet(cc).x, 6.0f - 0.4f, 0.05f);  // capsule radius short of the wall
  EXPECT_NEAR(Feet(cc).y, 0.25f, 0.04f);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(cc.velocity().x, 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, StepsAndSlopesClimbOnlyWithinLimits) {
  struct Case {
    const char* name;
    float stepHeight;    // 0: a ramp instead
    float rampDegrees;
    bool climbs;
  } cases[] = {{"step 0.25", 0.25f, 0, true}, {"step 0.5", 0.5f, 0, false},
               {"ramp 30", 0, 30, true},      {"ramp 60", 0, 60, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsTestWorld w;
    w.Floor();
    if (c.stepHeight > 0) {
      // Half the height as the centre keeps the box's underside on the floor: a 0.25 step is
      // centred at y = 0.125.
      w.Box("Obstacle", {5, c.stepHeight * 0.5f, 0}, {4, c.stepHeight, 4}, "Static");
    } else {
      SceneObject& ramp = w.Box("Obstacle", {5, 0, 0}, {4, 0.2f, 4}, "Static");
      ramp.transform().SetEulerAngles({0, 0, c.rampDegrees});  // rises towards +x
      // The ramp is 4 m long, so its centre lies 2 m along the slope from its low end at x = 3, y
      // = 0. At 30 degrees that gives a centre of about (4.73, 1.0).
      ramp.transform().SetPosition({3 + 2 * std::cos(glm::radians(c.rampDegrees)), 2 * std::sin(glm::radians(c.rampDegrees)), 0});
    }
    SceneObject& o = w.engine.scene().CreateObject("Player");
    auto& cc = o.AddComponent<CharacterController>(CharacterController::Def{.center = {0, 0.9f, 0}});
    o.AddComponent<Walker>(Vec3(2, 0, 0));
    w.Run(150);
    const float x = o.transform().position().x;
    // The obstacles begin at x = 3, so passing 3.5 means the character got up; one held by the
    // step's face stays near 2.6.
    EXPECT_EQ(x > 3.5f, c.climbs) << "x " << x << " y " << o.transform().position().y;
    // Ground contact is demanded only where the character climbs, since one pressed against a
    // steep ramp may be in either state.
    EXPECT_TRUE(cc.isGrounded() || !c.climbs);
  }
}

// Walls and furniture are boxes turned every way. A box is met where the
// physics library meets it: its corners rounded by its margin (0.04 m).
TEST_F(CharacterControllerTest, StopsASkinShortOfBoxesTurnedAnyWay) {
  constexpr float kRadius = 0.4f, kSkin = 0.02f, kMargin = 0.04f;
  // A flat face stops the axis at 0.5 + 0.4 + 0.02 = 0.92 m from the box's centre line. At an edge
  // the box's core reaches sqrt(2) * 0.46 = 0.651 m, and margin, radius and skin add 0.46, giving
  // about 1.111 m.
  struct Case {
    const char* name;
    Vec3 euler;      // the box's turn, degrees
    Vec3 direction;  // of the walk, from the start towards the box at the origin
    float gap;       // from the capsule's axis to the box's centre line when it stops
  } cases[] = {
      {"face", {0, 0, 0}, {1, 0, 0}, 0.5f + kRadius + kSkin},
      {"face of a box turned about the vertical", {0, 30, 0}, {std::cos(glm::radians(30.0f)), 0, -std::sin(glm::radians(30.0f))}, 0.5f + kRadius + kSkin},
      {"edge", {0, 0, 0}, glm::normalize(Vec3(1, 0, 1)), std::sqrt(2.0f) * (0.5f - kMargin) + kRadius + kMargin + kSkin},
      {"face of a tilted box", {25, 0, 0}, {1, 0, 0}, 0.5f + kRadius + kSkin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsTestWorld w;
    SceneObject& box = w.Box("Box", {0, 1, 0}, {1, 4, 1}, "Static");
    box.transform().SetEulerAngles(c.euler);
    SceneObject& o = w.engine.scene().CreateObject("Player");
    // The walk starts 3 m out on the line through the origin. Forty moves of 0.1 m add up to 4 m,
    // so without a stop the character would end beyond the box's centre.
    o.transform().SetPosition(-3.0f * c.direction);
    // With no Walker there is no gravity, and a zero step offset rules out climbing, so the
    // stopping distance depends on the sideways sweep alone.
    auto& cc = o.AddComponent<CharacterController>(
        CharacterController::Def{.radius = kRadius, .stepOffset = 0, .skinWidth = kSkin});
    w.Run(1);
    for (int i = 0; i < 40; ++i) cc.Move(c.direction * 0.1f);
    const Vec3 at = o.transform().position();
    EXPECT_NEAR(glm::length(Vec2(at.x, at.z)), c.gap, 3e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(Vec3(at.x, 0, at.z)), -c.direction), 1, 1e-3f);  // not turned aside
    EXPECT_EQ(cc.collisionFlags(), CharacterController::kSides);
  }
}

// Sliding along the floor it rests on loses nothing to the floor (a sweep
// along a surface it touches is no hit), frame after frame.
TEST_F(CharacterControllerTest, WalksTheFullDistanceAlongTheFloorItTouches) {
  world.Floor();
  SceneObject& o = world.engine.scene().CreateObject("Player");
  // The capsule reaches 0.9 m below its centre, so it starts 5 cm above the floor and settles
  // during the first moves.
  o.transform().SetPosition({5, 0.95f, 0});
  auto& cc = o.AddComponent<CharacterController>(CharacterController::Def{.stepOffset = 0});
  Vec3 velocity(0);
  world.Run(1);
  for (int i = 0; i < 300; ++i) {
    // Turning at 0.8 rad/s while moving at 4 m/s traces a circle of radius 4 / 0.8 = 5 m about the
    // origin, which keeps the character on the floor and changes its direction every frame.
    const float theta = 0.8f * static_cast<float>(i) / 60.0f;
    velocity = Vec3(-4 * std::sin(theta), velocity.y - 9.8f / 60.0f, 4 * std::cos(theta));
    const Vec3 before = o.transform().position();
    cc.Move(velocity / 60.0f);
    const Vec3 step = o.transform().position() - before;
    // Height is left out, so the initial settling does not count. The ground distance must be 4 /
    // 60, about 0.0667 m, in every frame.
    ASSERT_NEAR(glm::length(Vec2(step.x, step.z)), 4.0f / 60.0f, 1e-4f) << "frame " << i;
    // Using the vertical motion that really happened stops gravity from piling up while the floor
    // holds the character.
    velocity.y = step.y * 60.0f;
  }
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_GE(o.transform().position().y, 0.9f);  // on the floor, within a skin
  EXPECT_LE(o.transform().position().y, 0.9f + 0.02f);
}

// Standing still is cheap, but never blind: what changes under or into a
// character at rest moves it on the next frame.
TEST_F(CharacterControllerTest, ARestingCharacterFeelsWhatChangesUnderAndIntoIt) {
  enum class Change { Nothing, PlatformSlidesAway, PlatformGoes, WallAppearsInside, FloorTurnedOff };
  struct Case {
    const char* name;
    Change change;
    bool falls;
    float pushedX;  // how far it is pushed along x (0: not)
  } cases[] = {{"nothing", Change::Nothing, false, 0},
               {"platform slides away", Change::PlatformSlidesAway, true, 0},
               {"platform destroyed", Change::PlatformGoes, true, 0},
               {"wall placed into it", Change::WallAppearsInside, false, 0.05f},
               {"platform's layer stops colliding", Change::FloorTurnedOff, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsTestWorld w;
    SceneObject& platform = w.Box("Platform", {0, -0.5f, 0}, {4, 1, 4}, "Static");
    SceneObject& wall = w.Box("Wall", {20, 1, 0}, {1, 2, 1}, "Static");
    SceneObject& o = w.engine.scene().CreateObject("Player");
    // The layer matters for the last case, which switches off collisions between Player and
    // Static.
    o.SetLayer(Layers::NameToLayer("Player"));
    auto& cc = o.AddComponent<CharacterController>(CharacterController::Def{.center = {0, 0.9f, 0}});
    o.AddComponent<Walker>(Vec3(0));
    w.Run(60);
    ASSERT_TRUE(cc.isGrounded());
    // Changes are measured from this settled pose, so the small gap left when landing does not
    // count as movement.
    const Vec3 rest = o.transform().position();
    switch (c.change) {
      case Change::Nothing: break;
      case Change::PlatformSlidesAway: platform.transform().SetPosition({10, -0.5f, 0}); break;
      case Change::PlatformGoes: w.engine.scene().Destroy(platform); break;
      // The wall's near face lands at 0.85 - 0.5 = 0.35 while the capsule reaches x = 0.4. The
      // overlap is 0.05 m, and the character must be moved that far towards -x.
      case Change::WallAppearsInside: wall.transform().SetPosition({0.85f, 1, 0}); break;  // 5 cm into the capsule
      case Change::FloorTurnedOff:
        w.physics.SetLayersCollide(Layers::NameToLayer("Player"), Layers::NameToLayer("Static"), false);
        break;
    }
    w.Run(20);
    const Vec3 now = o.transform().position();
    EXPECT_EQ(now.y < rest.y - 0.1f, c.falls) << "y " << now.y;
    EXPECT_EQ(cc.isGrounded(), !c.falls);
    EXPECT_NEAR(rest.x - now.x, c.pushedX, 0.01f);
  }
}

TEST_F(CharacterControllerTest, FallsOffAnEdgeUnderGravity) {
  world.Box("Ledge", {0, -0.5f, 0}, {4, 1, 4}, "Static");  // ends at x = 2
  auto& cc = Spawn({0, 0, 0}, {2, 0, 0});
  // Thirty frames at 2 m/s bring the character to about x = 1, still well on the ledge.
  world.Run(30);
  EXPECT_TRUE(cc.isGrounded());
  world.Run(60);  // x passes 2.4 after about 1.2 s
  EXPECT_FALSE(cc.isGrounded());
  EXPECT_LT(Feet(cc).y, -1.0f);
  EXPECT_LT(cc.velocity().y, -3.0f);
  EXPECT_NEAR(cc.velocity().x, 2.0f, 0.05f);
}

TEST_F(CharacterControllerTest, DisabledControllerIsOutOfTheWorldAndCanBePlaced) {
  world.Floor();
  auto& cc = Spawn({0, 0, 0}, {0, 0, 0});
  world.Run(5);
  LogCapture log;
  cc.SetEnabled(false);
  // The ray comes down straight through the capsule's place and looks at the Player layer alone,
  // so the floor cannot be mistaken for the character.
  EXPECT_FALSE(world.physics.Raycast({0, 5, 0}, {0, -1, 0}, 100, Layers::Mask({"Player"})));
  cc.Move({1, 0, 0});
  EXPECT_TRUE(log.Contains("Move while its collider is off"));
  // The object is moved while the controller is off; enabling it again must put the collider at
  // the new place and not where it was switched off.
  cc.transform().SetPosition({5, 0, 5});
  cc.SetEnabled(true);
  auto hit = world.physics.Raycast({5, 5, 5}, {0, -1, 0}, 100, Layers::Mask({"Player"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &cc);
  EXPECT_NEAR(hit->point.y, 1.8f, 0.01f);  // the capsule stands upright
}

TEST_F(CharacterControllerTest, NonFiniteMotionIsIgnored) {
  world.Floor();
  auto& cc = Spawn({0, 0, 0}, {0, 0, 0});
  world.Run(5);
  LogCapture log;
  // One bad component rejects the whole motion: the position must stay finite and x must remain
  // where it was.
  cc.Move({std::nanf(""), 0, 0});
  EXPECT_TRUE(log.Contains("motion is not finite"));
  EXPECT_TRUE(IsFinite(Feet(cc)));
  EXPECT_NEAR(Feet(cc).x, 0, 1e-4);
}

}  // namespace
}  // namespace jm::test
