/*
 * Builds navigation meshes over small physics worlds and checks how agents plan, walk, warp and
 * give up on them. The order is the same throughout: place the ground, build the mesh, add an
 * agent, set a destination, then step the world and look at where the agent stands. NavAgentTest
 * shares one floor with a wall and a tower between its tests; the NavigationBuildTest cases make
 * their own worlds to vary what the mesh is built from. Failures are checked through return values
 * and through log lines that must not repeat.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/SceneRegistry.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsTestWorld.h"
#include "support/LogCapture.h"

namespace jm::test {
namespace {

// A 20 x 20 floor split by a wall along z = 0 from x = -10 to 6, and a tall
// block whose top can be seen but never climbed onto.
class NavAgentTest : public ::testing::Test {
 protected:
  // Boxes are given by centre and size: the wall at x = -2, 16 long, runs from -10 to 6, and the
  // tower's top lies at 1.5 + 3 / 2 = 3. They must stand before Build, which makes the mesh from
  // what is there.
  void SetUp() override {
    world.Floor(20);
    world.Box("Wall", {-2, 1, 0}, {16, 2, 1}, "Static");
    world.Box("Tower", {-6, 1.5f, -6}, {4, 3, 4}, "Static");
    ASSERT_TRUE(nav.Build());
  }
  // The position is set before the component is added, so the agent begins its life at its
  // starting place.
  NavAgent& Agent(const Vec3& at, NavAgent::Def def = {}) {
    SceneObject& o = world.engine.scene().CreateObject("Visitor");
    o.transform().SetPosition(at);
    return o.AddComponent<NavAgent>(def);
  }
  PhysicsTestWorld world;
  // Must stay below world, whose engine it is taken from: members are initialised in the order of
  // declaration.
  Navigation& nav = world.engine.AddService<Navigation>();
};

TEST_F(NavAgentTest, ReachesAGoalAroundAWallAndStandsStill) {
  NavAgent& agent = Agent({-5, 0, -3}, {.speed = 3.5f, .stoppingDistance = 0.5f});
  const Vec3 goal(-5, 0, 5);
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
  EXPECT_FALSE(agent.pathPending());
  // From x = -5 to the wall's end at 6 is 11 m, and the way back is as long, so any path round it
  // exceeds 22 m.
  EXPECT_GT(agent.remainingDistance(), 2 * 11.0f);  // round the wall's end at x = 6
  float maxX = -100;
  int frames = 0;
  // The limit turns a stuck agent into a failed check instead of an endless loop. Some 25 m at 3.5
  // m/s takes about 7 s, well within it.
  while (!agent.hasArrived() && frames++ < 1200) {
    world.Run(1);
    maxX = std::max(maxX, agent.transform().position().x);
  }
  ASSERT_TRUE(agent.hasArrived());
  EXPECT_GT(maxX, 6.0f);
  EXPECT_LE(agent.remainingDistance(), 0.5f);
  EXPECT_LE(glm::length(agent.transform().position() - goal), 0.5f + 0.05f);
  const Vec3 rest = agent.transform().position();
  world.Run(30);
  // Compared exactly: an agent that has arrived must not creep at all.
  EXPECT_EQ(agent.transform().position(), rest);
  EXPECT_EQ(agent.velocity(), Vec3(0));
  EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavAgentTest, NewDestinationReplansAndStopResumeHoldsIt) {
  // An acceleration of 0 does not keep the agent still; it is at its full 3.5 m/s when checked
  // below.
  NavAgent& agent = Agent({0, 0, -5}, {.acceleration = 0});
  agent.SetDestination({8, 0, -5});
  world.Run(30);
  EXPECT_NEAR(glm::length(agent.velocity()), 3.5f, 0.01f);
  agent.Stop();
  const Vec3 held = agent.transform().position();
  world.Run(20);
  EXPECT_EQ(agent.transform().position(), held);
  agent.Resume();
  // Replaces the goal at x = 8 that was still being walked to when the agent was stopped.
  agent.SetDestination({0, 0, -8});
  for (int i = 0; i < 300 && !agent.hasArrived(); ++i) world.Run(1);
  ASSERT_TRUE(agent.hasArrived());
  EXPECT_NEAR(glm::length(agent.transform().position() - Vec3(0, 0, -8)), 0, 0.05f) << agent.transform().position().x << " " << agent.transform().position().y << " " << agent.transform().position().z;
}

TEST_F(NavAgentTest, WarpPlacesOnTheMeshOrRefuses) {
  NavAgent& agent = Agent({0, 0, -5});
  agent.SetDestination({5, 0, -5});
  // The target hangs 1.5 m above the floor; the agent is put on the mesh beneath it, at y = 0.
  ASSERT_TRUE(agent.Warp({3, 1.5f, -7}));
  EXPECT_NEAR(glm::length(agent.transform().position() - Vec3(3, 0, -7)), 0, 0.02f);
  EXPECT_FALSE(agent.hasPath());  // a warp ends the walk
  LogCapture log;
  EXPECT_FALSE(agent.Warp({50, 0, 50}));
  EXPECT_TRUE(log.Contains("cannot warp to (50.00, 0.00, 50.00)"));
  // A refused warp leaves the agent where the earlier one put it.
  EXPECT_NEAR(glm::length(agent.transform().position() - Vec3(3, 0, -7)), 0, 0.02f);
}

TEST_F(NavAgentTest, UnreachableAndOffMeshGoalsAreReportedOnce) {
  NavAgent& agent = Agent({0, 0, -5});
  LogCapture log;
  // On top of the tower: on the mesh but not reachable.
  EXPECT_TRUE(agent.SetDestination({-6, 3, -6}));
  // SetDestination still accepts such a goal: the agent walks as near as it can get and then
  // counts as arrived.
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
  agent.SetDestination({-6, 3, -6});
  EXPECT_EQ(log.Count("cannot be reached"), 1);
  for (int i = 0; i < 400 && !agent.hasArrived(); ++i) world.Run(1);
  EXPECT_TRUE(agent.hasArrived());  // at the foot of the tower
  // Measured on the floor from the tower's axis. Its corners are 2.8 m out (2 by 2), which leaves
  // some 0.7 m for the agent's clearance.
  EXPECT_LT(glm::length(agent.transform().position() - Vec3(-6, 0, -6)), 3.5f);

  const Vec3 before = agent.transform().position();
  EXPECT_FALSE(agent.SetDestination({100, 0, 100}));
  EXPECT_FALSE(agent.SetDestination({100, 0, 100}));
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Invalid);
  EXPECT_EQ(log.Count("off the navigation mesh"), 1);
  world.Run(10);
  // A goal off the mesh starts no walk, not even towards its nearest edge.
  EXPECT_EQ(agent.transform().position(), before);
  EXPECT_EQ(agent.velocity(), Vec3(0));
}

TEST_F(NavAgentTest, SamplePositionFindsTheNearestPointOrNone) {
  // The expected point is read only where one is to be found.
  struct Case {
    Vec3 point;
    float maxDistance;
    bool found;
    Vec3 expected;
  } cases[] = {
      {{2, 1, 3}, 2, true, {2, 0, 3}},        // above the floor
      {{2, 1, 3}, 0.5f, false, {}},           // the floor is 1 m away
      {{0, 1, 0}, 2, true, {0, 0, -1.1f}},    // inside the wall: off its side, one agent radius clear
      {{100, 0, 100}, 5, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
    auto p = nav.SamplePosition(c.point, c.maxDistance);
    ASSERT_EQ(p.has_value(), c.found);
    // Near has to give the same answer as the full search for the same point and distance.
    EXPECT_EQ(nav.Near(c.point, c.maxDistance), c.found);
    if (!p) continue;
    EXPECT_NEAR(p->x, c.expected.x, 0.35f);
    // Signs are dropped because the point in the middle of the wall is equally far from both
    // sides, and either is a right answer.
    EXPECT_NEAR(std::abs(p->z), std::abs(c.expected.z), 0.35f);
    EXPECT_NEAR(p->y, c.expected.y, 0.02f);
  }
}

TEST_F(NavAgentTest, AgentsWithARadiusPassEachOtherHeadOn) {
  // Both agents share the line z = -7 and swap ends, so they are bound to meet halfway.
  for (float radius : {0.0f, 0.4f}) {
    SCOPED_TRACE(radius);
    NavAgent& a = Agent({-1, 0, -7}, {.acceleration = 0, .radius = radius});
    NavAgent& b = Agent({8, 0, -7}, {.acceleration = 0, .radius = radius});
    a.SetDestination({8, 0, -7});
    b.SetDestination({-1, 0, -7});
    // Starts above any distance possible on a 20 x 20 floor.
    float closest = 100;
    for (int i = 0; i < 300 && !(a.hasArrived() && b.hasArrived()); ++i) {
      world.Run(1);
      closest = std::min(closest, glm::length(a.transform().position() - b.transform().position()));
    }
    EXPECT_TRUE(a.hasArrived() && b.hasArrived());
    if (radius > 0)
      EXPECT_GT(closest, 2 * radius - 0.1f);
    else
      EXPECT_LT(closest, 0.1f);  // without a radius they walk through each other
    // The first pair has to go before the next radius is tried, or it would stand at the very
    // places where the new pair starts.
    world.engine.scene().Destroy(a.object());
    world.engine.scene().Destroy(b.object());
    world.Run(1);
  }
}

TEST_F(NavAgentTest, RootMotionMovesTheAgentButNotOffTheMesh) {
  NavAgent& agent = Agent({2, 0, -4});
  // The clip's root motion is 2 m along z in its one second. No destination is set, so only the
  // animation moves the agent: 30 frames take it 1 m, from z = -4 to -3.
  auto walk = std::make_shared<AnimationClip>("Walk", 1.0f, true, AnimationClip::Sampler{}, Vec3(0, 0, 2));
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState({"Walk", walk});
  agent.object().AddComponent<Animator>(controller, true);
  world.Run(30);  // half a second towards the wall at z = -0.5
  EXPECT_NEAR(agent.transform().position().z, -3.0f, 0.05f);
  // Two more seconds would carry it 4 m further, to z = 1 and through the wall, if the mesh did
  // not hold it.
  world.Run(120);
  const Vec3 p = agent.transform().position();
  EXPECT_NEAR(p.x, 2, 1e-3f);
  EXPECT_LT(p.z, -0.5f - 0.4f);  // held an agent radius short of the wall
  // It must also get near the wall and not stop early.
  EXPECT_GT(p.z, -1.5f);
}

TEST(NavigationBuildTest, NothingToWalkOnIsLoggedAndAgentsStayPut) {
  PhysicsTestWorld world;
  Navigation& nav = world.engine.AddService<Navigation>();
  LogCapture log;
  EXPECT_FALSE(nav.Build());
  EXPECT_TRUE(log.Contains("Navigation: no usable ground geometry"));
  EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 10));
  SceneObject& o = world.engine.scene().CreateObject("Visitor");
  auto& agent = o.AddComponent<NavAgent>();
  EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
  EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
  // The second attempt fails like the first but adds no line to the log.
  EXPECT_EQ(log.Count("no navigation mesh"), 1);
  world.Run(5);
  EXPECT_EQ(o.transform().position(), Vec3(0));
}

TEST(NavigationBuildTest, AnObjectAtANonFinitePlaceCostsOnlyItsOwnTriangles) {
  PhysicsTestWorld world;
  Navigation& nav = world.engine.AddService<Navigation>();
  world.Floor(10);
  LogCapture log;
  world.Box("Lost", {std::nanf(""), 0, 0}, {1, 1, 1}, "Static");
  ASSERT_TRUE(nav.Build());
  // A box has six faces of two triangles each, 12 in all; the floor's own are kept.
  EXPECT_TRUE(log.Contains("Navigation: left out 12 triangles"));
  EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, 0.3f));
}

TEST(NavigationBuildTest, BuildsFromStaticSolidsOnly) {
  PhysicsTestWorld world;
  Navigation& nav = world.engine.AddService<Navigation>();
  world.Floor(10);
  // A dynamic crate and a volume over the middle must not cut holes in the mesh.
  world.Box("Crate", {0, 0.5f, 0}, {2, 1, 2}).AddComponent<RigidBody>();
  world.Box("Volume", {3, 1, 3}, {2, 2, 2}).GetComponent<BoxCollider>()->SetTrigger(true);
  ASSERT_TRUE(nav.Build());
  // The search reaches 0.3 m, while the crate covers 1 m to each side of this point. A hole cut by
  // it would leave nothing to find.
  auto centre = nav.SamplePosition({0, 0, 0}, 0.3f);
  auto corner = nav.SamplePosition({3, 0, 3}, 0.3f);
  EXPECT_TRUE(centre && corner);
  // Starts after Build, so that only the dump is counted, which writes one line per polygon.
  LogCapture log;
  nav.DumpMesh();
  EXPECT_EQ(log.Count("  poly "), nav.lastBuild().polygons);
}

TEST(NavigationBuildTest, EachLoadedSceneGetsItsOwnWorldAndMesh) {
  PhysicsTestWorld world;
  // With true, the mesh comes with the loading of a scene; Build is not called in this test.
  Navigation& nav = world.engine.AddService<Navigation>(true);
  SceneRegistry registry;
  // The floor is 1 m thick and sunk by half of that, so its top lies at y = 0.
  registry.Add("Yard", [](Scene& s, Engine&) {
    SceneObject& floor = s.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vec3(10, 1, 10));
  });
  registry.Add("Menu", [](Scene& s, Engine&) { s.CreateObject("Title"); });
  world.engine.SetSceneRegistry(&registry);
  ASSERT_TRUE(world.engine.LoadScene("Yard"));
  EXPECT_TRUE(nav.hasMesh());
  EXPECT_EQ(world.physics.colliderCount(), 1u);
  world.Run(2);
  LogCapture log;
  world.engine.LoadScene("Menu");
  world.Run(1);
  EXPECT_FALSE(nav.hasMesh());
  EXPECT_EQ(world.physics.colliderCount(), 0u);
  // Goes straight down where Yard's floor was: the old scene's colliders must have left the
  // physics world with it.
  EXPECT_FALSE(world.physics.Raycast({0, 5, 0}, {0, -1, 0}));
  EXPECT_FALSE(log.Contains("Navigation:"));  // a scene without ground is no error
}

}  // namespace
}  // namespace jm::test
