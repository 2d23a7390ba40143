/*
 * Casts rays and overlaps a sphere against known boxes and compares object, distance, point and
 * normal with values worked out from the geometry. The fixture lines up a trigger volume, a box on
 * the NoRaycast layer and a crate along +z, so mask, distance and trigger options decide which one
 * answers. Turned boxes get their own test, with rays given in the box's frame. Where a test
 * changes a collider, it runs a frame before querying again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsTestWorld.h"
#include "support/LogCapture.h"

namespace jm::test {
namespace {

class RayCastTest : public ::testing::Test {
 protected:
  // Seen from z = 0, the front faces lie at 1.0 for the volume, 2.5 for Hidden and 5.5 for the
  // crate. Rays at y = 0.5 run parallel to the floor and miss it.
  void SetUp() override {
    world.Floor();
    world.Box("Hidden", {0, 0.5f, 3}, {1, 1, 1}, "NoRaycast");
    world.Box("Crate", {0, 0.5f, 6}, {1, 1, 1}, "Item");
    world.Box("Volume", {0, 0.5f, 1.5f}, {1, 1, 1}).GetComponent<BoxCollider>()->SetTrigger(true);
  }
  PhysicsTestWorld world;
};

TEST_F(RayCastTest, HonoursMaskDistanceAndNoRaycastLayer) {
  const std::uint32_t all = Layers::kAll;
  struct Case {
    Vec3 origin, direction;
    float maxDistance;
    std::uint32_t mask;
    const char* expected;  // null: no hit
    float distance;
  } cases[] = {
      {{0, 0.5f, 0}, {0, 0, 1}, 100, Layers::kDefaultRaycastMask, "Crate", 5.5f},  // skips NoRaycast and volume
      {{0, 0.5f, 0}, {0, 0, 1}, 5.4f, Layers::kDefaultRaycastMask, nullptr, 0},    // too short
      {{0, 0.5f, 0}, {0, 0, 1}, 100, all, "Hidden", 2.5f},
      {{0, 0.5f, 0}, {0, 0, 1}, 100, Layers::Mask({"Static"}), nullptr, 0},
      {{0, 0.5f, 0}, {0, 0, 2}, 100, Layers::Mask({"Item"}), "Crate", 5.5f},       // direction need not be unit
      {{2, 3, 2}, {0, -1, 0}, 100, Layers::kDefaultRaycastMask, "Floor", 3},
      {{2, 3, 2}, {0, -1, 0}, 100, Layers::Mask({"Item", "NoRaycast"}), nullptr, 0},
      {{0, 0.5f, 6}, {0, 0, 1}, 100, Layers::Mask({"Item"}), nullptr, 0},  // starts inside the crate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "expected " << (c.expected ? c.expected : "none") << " mask " << c.mask);
    auto hit = world.physics.Raycast(c.origin, c.direction, c.maxDistance, c.mask);
    // A wrong hit state ends the test here, so the hit is not read when it is empty. Cases that
    // expect nothing then skip the remaining checks.
    ASSERT_EQ(hit.has_value(), c.expected != nullptr);
    if (!hit) continue;
    EXPECT_EQ(hit->object->name(), c.expected);
    EXPECT_EQ(&hit->collider->object(), hit->object);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3);
    // The expected point uses the normalised direction, so the case with direction length 2 still
    // lands 5.5 m away and not 11.
    EXPECT_NEAR(glm::length(hit->point - (c.origin + glm::normalize(c.direction) * c.distance)), 0, 1e-3);
    // Every hitting ray in the table meets its face head-on, which makes the normal the exact
    // reverse of the direction.
    EXPECT_NEAR(glm::dot(hit->normal, glm::normalize(c.direction)), -1, 1e-3);
  }
}

// Boxes turned every way are hit on their faces exactly; a ray passing a
// few millimetres outside an edge misses it, one passing inside hits.
TEST(RayCastBoxTest, HitsTurnedBoxesExactlyAndMissesJustOutsideTheirEdges) {
  // The half side is 0.5, so an offset of 0.503 passes 3 mm outside and 0.497 passes 3 mm inside.
  // The slanting ray covers 2.5 m on two axes, so its length is 2.5 * sqrt(2), about 3.54 m.
  struct Case {
    const char* name;
    Vec3 euler;          // the unit box's turn at the origin, degrees
    Vec3 origin, along;  // in the box's own frame
    float distance;      // < 0: no hit
  } cases[] = {
      {"face", {0, 0, 0}, {-3, 0.2f, 0.1f}, {1, 0, 0}, 2.5f},
      {"face of a box turned about the vertical", {0, 40, 0}, {0.1f, -0.3f, -4}, {0, 0, 1}, 3.5f},
      {"face of a box turned all ways", {20, 35, -50}, {0.2f, 5, 0.3f}, {0, -1, 0}, 4.5f},
      {"slanting onto a face", {10, 20, 30}, {-3, -3, 0.2f}, glm::normalize(Vec3(1, 1, 0)), 2.5f * std::sqrt(2.0f)},
      {"3 mm past an edge", {0, 30, 0}, {-3, 0.0f, 0.503f}, {1, 0, 0}, -1},
      {"3 mm inside an edge", {0, 30, 0}, {-3, 0.0f, 0.497f}, {1, 0, 0}, 2.5f},
      {"past a corner", {15, 25, 5}, {-3, 0.502f, 0.502f}, {1, 0, 0}, -1},
      {"from inside", {15, 25, 5}, {0.1f, 0, 0}, {1, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsTestWorld w;
    SceneObject& box = w.Box("Box", {0, 0, 0}, {1, 1, 1});
    box.transform().SetEulerAngles(c.euler);
    w.Run(1);
    const Quat turn = box.transform().rotation();
    // Turning the ray together with the box, which sits at the origin, leaves their relative
    // placement unchanged. The distances in the table therefore hold for any turn.
    const Vec3 origin = turn * c.origin, direction = turn * c.along;
    const auto hit = w.physics.Raycast(origin, direction, 20);
    ASSERT_EQ(hit.has_value(), c.distance >= 0);
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit->point - (origin + direction * c.distance)), 0, 1e-4f);
    const Vec3 local = glm::inverse(turn) * hit->normal;  // one of the box's own axes, facing the ray
    // For a unit normal, a largest component of 1 means the other two are zero, so it lies along a
    // box axis. The dot product below then settles which of the two opposite faces was hit.
    EXPECT_NEAR(std::max({std::abs(local.x), std::abs(local.y), std::abs(local.z)}), 1, 1e-4f);
    EXPECT_LT(glm::dot(local, c.along), 0);
  }
}

TEST_F(RayCastTest, VolumesAreHitOnlyWhenAsked) {
  auto hit = world.physics.Raycast({0, 0.5f, 0}, {0, 0, 1}, 100, Layers::kDefaultRaycastMask, TriggerHits::Collide);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Volume");
  EXPECT_NEAR(hit->distance, 1.0f, 1e-3);
}

TEST_F(RayCastTest, AllHitsNearestFirstAndSphereOverlap) {
  std::vector<RaycastHit> hits;
  // Even the mask of all layers gives two hits and not three: the volume is left out by the
  // trigger setting, not by its layer.
  ASSERT_EQ(world.physics.RaycastAll({0, 0.5f, 0}, {0, 0, 1}, hits, 100, Layers::kAll), 2);
  EXPECT_EQ(hits[0].object->name(), "Hidden");
  EXPECT_EQ(hits[1].object->name(), "Crate");

  std::vector<Collider*> found;
  // The nearest point of Hidden is (0, 1, 3.5), about 0.73 m from the sphere's centre. The crate
  // is about 1.32 m away and the floor 1.2 m, so radius 0.5 finds nothing and radius 1.0 finds
  // Hidden alone.
  EXPECT_EQ(world.physics.OverlapSphere({0, 1.2f, 4.2f}, 0.5f, found, Layers::kAll), 0);
  ASSERT_EQ(world.physics.OverlapSphere({0, 1.2f, 4.2f}, 1.0f, found, Layers::kAll), 1);
  EXPECT_EQ(found[0]->object().name(), "Hidden");
}

TEST_F(RayCastTest, BadRaysAndLayerNamesAreLoggedAndHarmless) {
  LogCapture log;
  const float nan = std::nanf("");
  EXPECT_FALSE(world.physics.Raycast({nan, 0, 0}, {0, 0, 1}));
  // A zero direction cannot be normalised and must give no hit.
  EXPECT_FALSE(world.physics.Raycast({0, 0.5f, 0}, {0, 0, 0}));
  EXPECT_TRUE(log.Contains("Ray cast with a non-finite origin"));
  // An unknown layer name leaves the mask empty: nothing is hit.
  const std::uint32_t mask = Layers::Mask({"Ghosts"});
  EXPECT_TRUE(log.Contains("Unknown layer name 'Ghosts'"));
  EXPECT_FALSE(world.physics.Raycast({0, 0.5f, 0}, {0, 0, 1}, 100, mask));
  // An unknown layer or tag on an object keeps the old one; the crate is still found.
  SceneObject& crate = *world.engine.scene().Find("Crate");
  crate.SetLayer(Layers::NameToLayer("Ghosts"));
  crate.SetTag("Ghost");
  EXPECT_TRUE(log.Contains("Unknown tag 'Ghost'"));
  // The query follows a full frame, so a wrongly applied layer would have had time to take effect.
  world.Run(1);
  auto hit = world.physics.Raycast({0, 0.5f, 0}, {0, 0, 1}, 100, Layers::Mask({"Item"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &crate);
}

TEST_F(RayCastTest, MovedStaticColliderIsFoundAtItsNewPlace) {
  world.engine.scene().Find("Crate")->transform().SetPosition({0, 0.5f, 10});
  world.Run(1);
  auto hit = world.physics.Raycast({0, 0.5f, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  // The crate's centre moved to z = 10, so its front face is at 9.5.
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3);
}

TEST_F(RayCastTest, LayerChangeAppliesAndDumpListsEveryCollider) {
  world.engine.scene().Find("Crate")->SetLayer(Layers::NameToLayer("NoRaycast"));
  world.Run(1);
  // The crate was the one solid box the default mask could hit on this line, so after the layer
  // change nothing is left.
  EXPECT_FALSE(world.physics.Raycast({0, 0.5f, 0}, {0, 0, 1}));
  LogCapture log;
  world.physics.DumpColliders();
  // The four are the floor, Hidden, the crate and the volume. None has a RigidBody, so the dynamic
  // count is zero.
  EXPECT_TRUE(log.Contains("Physics: 4 colliders, 0 dynamic (0 sleeping), 1 volumes"));
  EXPECT_TRUE(log.Contains("BoxCollider 'Crate' layer NoRaycast static at (0.00, 0.50, 6.00) bounds"));
  EXPECT_TRUE(log.Contains("BoxCollider 'Volume' layer Default static volume"));
}

}  // namespace
}  // namespace jm::test
