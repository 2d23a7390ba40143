/*
 * Drops, throws, pushes, freezes and unloads rigid bodies, then checks where they come to rest and
 * which contacts they reported. The fixture's crates carry a body and a recorder, so a test can
 * read both the final pose and the history of touches. Scenes usually run long enough to settle
 * before something is changed. Several tests change a support, a layer or a body's mode and check
 * that resting or touching pairs follow the change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsTestWorld.h"
#include "platform/physics/SphereCollider.h"
#include "support/LogCapture.h"

namespace jm::test {
namespace {

class RigidBodyTest : public ::testing::Test {
 protected:
  SceneObject& Crate(const std::string& name, const Vec3& at, const Vec3& size = {0.5f, 0.5f, 0.5f}) {
    SceneObject& o = world.Box(name, at, size, "Item");
    o.AddComponent<RigidBody>();
    o.AddComponent<HookRecorder>();
    return o;
  }
  PhysicsTestWorld world;
};

TEST_F(RigidBodyTest, ThrownBodiesLandAlongTheirDirectionAndRaiseContacts) {
  SceneObject& floor = world.Floor();
  auto& floorHooks = floor.AddComponent<HookRecorder>();
  // All three have length 1, so each crate gets the same 2 m/s sideways speed and the projections
  // below can share one limit.
  const Vec3 directions[] = {{1, 0, 0}, {0, 0, -1}, {-0.6f, 0, 0.8f}};
  std::vector<SceneObject*> crates;
  for (int i = 0; i < 3; ++i) {
    SceneObject& c = Crate("Crate" + std::to_string(i), {0, 1.5f + 1.0f * static_cast<float>(i), 0});
    c.GetComponent<RigidBody>()->AddForce(directions[i] * 2.0f + Vec3(0, 1, 0), ForceMode::VelocityChange);
    crates.push_back(&c);
  }
  world.Run(240);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const SceneObject& c = *crates[static_cast<std::size_t>(i)];
    const Vec3 p = c.transform().position();
    // The dot product is the distance travelled along the throw, so one limit serves every
    // direction.
    EXPECT_GT(glm::dot(Vec3(p.x, 0, p.z), directions[i]), 1.0f);  // flew the way it was thrown
    EXPECT_NEAR(p.y, 0.25f, 0.05f);                                // resting on the floor
    const auto& hooks = *c.GetComponent<HookRecorder>();
    ASSERT_GE(hooks.Count("contact Floor"), 1);
    // The earliest contact must be the landing on the floor. Later ones come from bounces or
    // rolling and may be weaker.
    const Contact& first = hooks.contacts.front();
    EXPECT_EQ(first.other->object().name(), "Floor");
    EXPECT_GT(first.impactSpeed(), 2.0f);
    EXPECT_GT(first.normal.y, 0.9f);  // from the floor towards the crate
    EXPECT_GE(floorHooks.Count("contact " + c.name()), 1);
  }
}

TEST_F(RigidBodyTest, SleepingBodiesStopWritingAndWakeWhenPushed) {
  world.Floor();
  SceneObject& c = Crate("Crate", {0, 0.3f, 0});
  world.Run(300);
  auto& rb = *c.GetComponent<RigidBody>();
  EXPECT_TRUE(rb.IsSleeping());
  // The world's own count must agree with what the body says about itself.
  EXPECT_EQ(world.physics.sleepingBodyCount(), 1);
  rb.AddForce({0, 5, 0}, ForceMode::Impulse);
  world.Run(1);
  EXPECT_FALSE(rb.IsSleeping());
  // Resting height is about 0.25, so exceeding 0.3 after a single frame shows that the impulse
  // acted at once.
  EXPECT_GT(c.transform().position().y, 0.3f);
}

TEST_F(RigidBodyTest, SleeperFallsWhenWhatItRestsOnGoesOrMoves) {
  world.Floor();
  // The tops of table and shelf are at 1.1, and the crates' undersides start at 1.15, so both drop
  // 5 cm and settle.
  SceneObject& table = world.Box("Table", {0, 1, 0}, {2, 0.2f, 2}, "Static");
  SceneObject& shelf = world.Box("Shelf", {4, 1, 0}, {2, 0.2f, 2}, "Static");
  SceneObject& cup = Crate("Cup", {0, 1.4f, 0});
  SceneObject& jar = Crate("Jar", {4, 1.4f, 0});
  world.Run(300);
  // Both must be asleep first; a body still awake would fall without having to be woken.
  ASSERT_EQ(world.physics.sleepingBodyCount(), 2);
  world.engine.scene().Destroy(table);
  // The shelf's top drops from 1.1 to 0.6, so the jar must follow to 0.85, while the cup loses its
  // table and falls to the floor.
  shelf.transform().SetPosition({4, 0.5f, 0});
  world.Run(120);
  EXPECT_NEAR(cup.transform().position().y, 0.25f, 0.05f);
  EXPECT_NEAR(jar.transform().position().y, 0.6f + 0.25f, 0.05f);
}

TEST_F(RigidBodyTest, AHeldItemLetGoWhereItTouchesTheFloorLandsOnIt) {
  // Kinematic against static is left out of the narrow phase; letting go must
  // bring the pair back, or the item would sink through the floor.
  world.Floor();
  // At y = 0.24 the item's underside is 1 cm inside the floor, so the two already overlap while it
  // is held.
  SceneObject& item = Crate("Item", {0, 0.24f, 0});
  item.GetComponent<RigidBody>()->SetKinematic(true);
  world.Run(30);
  item.GetComponent<RigidBody>()->SetKinematic(false);
  world.Run(120);
  EXPECT_NEAR(item.transform().position().y, 0.25f, 0.05f);
}

TEST_F(RigidBodyTest, FreezeRotationAndTeleportByTransform) {
  world.Floor();
  SceneObject& c = Crate("Crate", {0, 2, 0});
  auto& rb = *c.GetComponent<RigidBody>();
  rb.SetFreezeRotation(true);
  rb.AddForce({3, 0, 0}, ForceMode::VelocityChange);
  world.Run(120);
  // Two unit quaternions have a dot product of 1 when they are the same rotation; here the other
  // is the identity, so the crate has not turned at all.
  EXPECT_NEAR(glm::dot(c.transform().rotation(), Quat(1, 0, 0, 0)), 1.0f, 1e-4f);
  c.transform().SetPosition({-5, 3, 0});
  world.Run(1);
  EXPECT_NEAR(c.transform().position().x, -5, 0.1f);
  // One frame of falling from y = 3 is tiny, so a height above 2.5 shows the body took over the
  // new position instead of restoring its old one.
  EXPECT_GT(c.transform().position().y, 2.5f);
}

TEST_F(RigidBodyTest, BadInputIsLoggedAndFallsBackSoundly) {
  world.Floor();
  // Capturing starts before the crate is made because the size warning is logged while its
  // collider is being added.
  LogCapture log;
  SceneObject& flat = Crate("Flat", {0, 2, 0}, {0, 0.5f, 0.5f});
  EXPECT_TRUE(log.Contains("BoxCollider on 'Flat': size x 0 is zero, negative or not finite; using 0.01"));
  auto& rb = *flat.GetComponent<RigidBody>();
  rb.AddForce({std::nanf(""), 0, 0}, ForceMode::Impulse);
  rb.SetVelocity({0, INFINITY, 0});
  // One message is expected for the force and one for the velocity, and neither value may reach
  // the body.
  EXPECT_EQ(log.Count("is not finite; ignored"), 2);
  SceneObject& lost = Crate("Lost", {std::nanf(""), 1, 0});
  EXPECT_TRUE(log.Contains("'Lost': position is not finite"));
  world.Run(120);
  EXPECT_TRUE(IsFinite(flat.transform().position()));
  EXPECT_LT(flat.transform().position().y, 0.5f);  // fell and came to rest on the floor
  // The rejected position must not leave NaN in the transform, even after two seconds of stepping.
  EXPECT_TRUE(IsFinite(lost.transform().position()));
}

TEST_F(RigidBodyTest, CopiesOfAnInactiveTemplateFallButTheTemplateDoesNot) {
  world.Floor();
  SceneObject& templ = Crate("Crate", {0, 2, 0});
  templ.SetActive(false);
  // The floor is the one collider left: deactivating the template takes its box out of the world.
  EXPECT_EQ(world.physics.colliderCount(), 1u);
  SceneObject& copy = world.engine.scene().Instantiate(templ, Vec3(2, 3, 0), Quat(1, 0, 0, 0));
  copy.SetActive(true);
  world.Run(120);
  EXPECT_EQ(world.physics.colliderCount(), 2u);
  EXPECT_NEAR(copy.transform().position().y, 0.25f, 0.05f);
  EXPECT_NEAR(copy.transform().position().x, 2, 0.05f);
  // Exact equality is right here, because an inactive object must not be written to at all.
  EXPECT_EQ(templ.transform().position(), Vec3(0, 2, 0));
}

TEST_F(RigidBodyTest, LayersThatDoNotCollidePassThrough) {
  world.Floor();
  // The pair is switched off before the crate exists, so it cannot touch the floor even on its
  // first frame.
  world.physics.SetLayersCollide(Layers::NameToLayer("Item"), Layers::NameToLayer("Static"), false);
  SceneObject& ghost = Crate("Ghost", {0, 1, 0});
  world.Run(60);
  EXPECT_LT(ghost.transform().position().y, -1.0f);
  EXPECT_EQ(ghost.GetComponent<HookRecorder>()->Count("contact Floor"), 0);
  // Moved to a layer that collides, the next one lands.
  SceneObject& solid = Crate("Solid", {3, 1, 0});
  // The layer changes before the crate's first step. Item still ignores Static, so landing proves
  // that the new layer decides the collision.
  solid.SetLayer(Layers::NameToLayer("Default"));
  world.Run(120);
  EXPECT_NEAR(solid.transform().position().y, 0.25f, 0.05f);
}

TEST_F(RigidBodyTest, ThrownItemHittingTheCharacterRaisesContactOnBoth) {
  world.Floor();
  SceneObject& player = world.engine.scene().CreateObject("Player");
  // This controller has no centre offset, so a height of 0.9 puts the capsule's lower end on the
  // floor.
  player.transform().SetPosition({0, 0.9f, 0});
  player.AddComponent<CharacterController>();
  auto& playerHooks = player.AddComponent<HookRecorder>();
  SceneObject& stone = Crate("Stone", {-3, 1.2f, 0}, {0.2f, 0.2f, 0.2f});
  stone.GetComponent<RigidBody>()->AddForce({6, 1.5f, 0}, ForceMode::VelocityChange);
  world.Run(120);
  ASSERT_GE(playerHooks.Count("contact Stone"), 1);
  EXPECT_GE(stone.GetComponent<HookRecorder>()->Count("contact Player"), 1);
  // The capsule's side is at x = -0.4 and the stone is 0.1 m from centre to face, so a stopped
  // stone stays near -0.5 or further back.
  EXPECT_LT(stone.transform().position().x, -0.3f);  // stopped by the capsule, not through it
}

TEST_F(RigidBodyTest, EachLandingIsOneContactWhateverTheHopAndHowLongItSlept) {
  // A hop too low to leave the floor's pair and one high enough to part it:
  // each landing is a new touch, and resting or sleeping on the floor is none.
  world.Floor();
  const struct {
    const char* name;
    float up;  // velocity change of each hop, m/s
  } hops[] = {{"Low", 1.0f}, {"High", 6.0f}};
  for (const auto& hop : hops) {
    SCOPED_TRACE(hop.name);
    SceneObject& c = Crate(hop.name, {0, 0.26f, 0});
    auto& rb = *c.GetComponent<RigidBody>();
    const auto& hooks = *c.GetComponent<HookRecorder>();
    world.Run(300);
    ASSERT_TRUE(rb.IsSleeping());
    // The short drop from 0.26 is the first touch. The long rest and falling asleep afterwards
    // must not add to it.
    EXPECT_EQ(hooks.Count("contact Floor"), 1);
    for (int i = 1; i <= 2; ++i) {
      rb.AddForce({0, hop.up, 0}, ForceMode::VelocityChange);
      world.Run(300);
      EXPECT_TRUE(rb.IsSleeping());
      EXPECT_EQ(hooks.Count("contact Floor"), 1 + i);
      // A hop comes down at about the speed it went up, so half of it leaves room for losses while
      // still ruling out a mere resting touch.
      EXPECT_GT(hooks.contacts.back().impactSpeed(), hop.up * 0.5f);
    }
    // Both hops use the same spot, so the first crate has to be gone before the second is placed
    // there.
    world.engine.scene().Destroy(c);
    world.Run(1);
  }
}

TEST_F(RigidBodyTest, UnloadingMostOfAFieldOfSleepersLeavesTheRestResting) {
  // Every other crate goes at once; the rest stay on the floor, still touch
  // what lands on them, and the world counts only what is left.
  world.Floor();
  std::vector<SceneObject*> crates;
  for (int i = 0; i < 400; ++i)
    crates.push_back(&Crate("Crate" + std::to_string(i), {0.6f * static_cast<float>(i % 20) - 6, 0.26f,
                                                          0.6f * static_cast<float>(i / 20) - 6}));
  world.Run(300);
  ASSERT_EQ(world.physics.sleepingBodyCount(), 400);
  // Even indices go, leaving 200 crates. Their pointers stay in the vector, so the later loops
  // must read odd entries only.
  for (std::size_t i = 0; i < crates.size(); i += 2) world.engine.scene().Destroy(*crates[i]);
  // Crate3 is column 3 of row 0, at x = 0.6 * 3 - 6 = -4.2 and z = -6. Its index is odd, so it
  // survives the unloading.
  SceneObject& dropped = Crate("Dropped", {0.6f * 3 - 6, 1.5f, -6});  // onto Crate3
  world.Run(240);
  // The total is 200 remaining crates, the floor and the dropped one.
  EXPECT_EQ(world.physics.colliderCount(), 202u);
  for (std::size_t i = 1; i < crates.size(); i += 2) EXPECT_NEAR(crates[i]->transform().position().y, 0.25f, 0.02f);
  // Crate3's top is at 0.5, and half the dropped crate's height adds 0.25.
  EXPECT_NEAR(dropped.transform().position().y, 0.75f, 0.05f);
  EXPECT_EQ(dropped.GetComponent<HookRecorder>()->Count("contact Crate3"), 1);
  EXPECT_EQ(crates[3]->GetComponent<HookRecorder>()->Count("contact Dropped"), 1);
  EXPECT_EQ(world.physics.sleepingBodyCount(), 201);
}

TEST_F(RigidBodyTest, ABurstOfOverAThousandBodiesBetweenTwoStepsAllLandAndAreFound) {
  // Past a thousand new bodies the broadphase tree is rebuilt mid-burst; every
  // body must still collide and be found by queries.
  world.Floor(60);
  std::vector<SceneObject*> crates;
  for (int i = 0; i < 1100; ++i)
    crates.push_back(&world.Box("Crate" + std::to_string(i),
                                {0.8f * static_cast<float>(i % 40) - 16, 0.4f, 0.8f * static_cast<float>(i / 40) - 11},
                                {0.5f, 0.5f, 0.5f}, "Item"));
  // Bodies are added in a second pass with no frame in between, so 1100 boxes first exist as plain
  // colliders and then become dynamic before the same step.
  for (SceneObject* c : crates) c->AddComponent<RigidBody>();
  world.Run(90);
  int resting = 0, found = 0;
  for (SceneObject* c : crates) {
    const Vec3 p = c->transform().position();
    resting += std::abs(p.y - 0.25f) < 0.05f;
    // The ray starts 2 m above the crate's centre and meets its top after about 1.75 m, within the
    // 3 m limit. Crates stand 0.8 m apart, so a neighbour cannot answer for it.
    const auto hit = world.physics.Raycast(p + Vec3(0, 2, 0), {0, -1, 0}, 3);
    found += hit && hit->object == c;
  }
  EXPECT_EQ(resting, 1100);
  EXPECT_EQ(found, 1100);
}

}  // namespace
}  // namespace jm::test
