// The world steps only what is awake; the physics library alone steps every
// body. Both must give the same simulation, bit for bit: each scene below runs
// once each way and every body's pose, sleep and hook is compared frame by frame.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/PhysicsTestWorld.h"

namespace jm::test {
namespace {

// A build function must put its whole scene into the world it is given, because Simulate calls it
// once per stepping mode on a fresh world. State kept outside that world would leak from the first
// run into the second.
struct Scenario {
  const char* name;
  int frames;
  // Builds the scene; returns what to do before each frame (may be empty).
  std::function<std::function<void(int)>(PhysicsTestWorld&)> build;
};

// The crate gets its collider first, then its body and recorder, so it takes part in the poses and
// in the hooks that Simulate compares. The default edge is 0.5 m.
SceneObject& Crate(PhysicsTestWorld& w, const std::string& name, const Vec3& at, float size = 0.5f) {
  SceneObject& o = w.Box(name, at, Vec3(size), "Item");
  o.AddComponent<RigidBody>();
  o.AddComponent<HookRecorder>();
  return o;
}

// Index i maps to column i % side along x and row i / side along z. With side 9 and pitch 0.5,
// Crate40 is column 4, row 4, at x = z = -1. A y of 0.26 leaves a half-metre crate 1 cm above the
// floor's top at 0.
void Field(PhysicsTestWorld& w, int side, float pitch, float y = 0.26f) {
  for (int i = 0; i < side * side; ++i)
    Crate(w, "Crate" + std::to_string(i),
          {pitch * static_cast<float>(i % side) - 3, y, pitch * static_cast<float>(i / side) - 3});
}

const Scenario kScenarios[] = {
    {"a crooked stack topples and falls asleep", 400,
     [](PhysicsTestWorld& w) -> std::function<void(int)> {
       w.Floor();
       // Layers hold 4, 3, 2 and 1 crates. Each layer shifts 0.21 m in x and 0.05 m in z, so the
       // stack leans off its base.
       for (int layer = 0; layer < 4; ++layer)
         for (int i = 0; i < 4 - layer; ++i)
           Crate(w, "Block" + std::to_string(layer) + "_" + std::to_string(i),
                 {0.52f * static_cast<float>(i) + 0.21f * static_cast<float>(layer), 0.26f + 0.51f * layer,
                  0.05f * static_cast<float>(layer)});
       return {};
     }},
    {"a kinematic pillar comes up to sleeping crates, stands beside them, then sweeps through them", 1600,
     [](PhysicsTestWorld& w) -> std::function<void(int)> {
       w.Floor();
       Field(w, 6, 0.6f);
       SceneObject& pillar = w.Box("Pillar", {-5.0f, 0.6f, -1.2f}, {0.5f, 1.2f, 3.0f});
       pillar.AddComponent<RigidBody>(RigidBody::Def{.kinematic = true});
       // Holding the world and the pillar by reference works because Simulate declares its world
       // before this callback and so destroys it after.
       return [&w, &pillar](int frame) {
         // Something else awake while the pillar wakes the first crates.
         if (frame == 690) Crate(w, "Dropped", {3.5f, 1.5f, 3.5f});
         // The first sweep is 74 frames of 0.02 m, 1.48 m in all. It brings the pillar's leading
         // face from x = -4.75 to -3.27, 2 cm short of the first crates' sides at -3.25. After a
         // pause, 160 frames of 0.03 m carry the face on to 1.53, past the last column.
         const float step = frame >= 700 && frame < 774 ? 0.02f : frame >= 900 && frame < 1060 ? 0.03f : 0.0f;
         if (step > 0) pillar.transform().SetPosition(pillar.transform().position() + Vec3(step, 0, 0));
       };
     }},
    {"many small stacks dropped at once are solved in batches of islands", 240,
     [](PhysicsTestWorld& w) -> std::function<void(int)> {
       w.Floor();
       // Ten columns and nine rows, 1.2 m apart, leave 0.7 m between neighbours, so each pair
       // starts as an island of its own. The i % 7 term varies the upper crate's drop by up to 6
       // cm, which spreads the landings over time.
       for (int i = 0; i < 90; ++i) {
         const Vec3 at(1.2f * static_cast<float>(i % 10) - 6, 0.4f, 1.2f * static_cast<float>(i / 10) - 6);
         Crate(w, "Low" + std::to_string(i), at);
         Crate(w, "High" + std::to_string(i), at + Vec3(0.1f, 0.6f + 0.01f * static_cast<float>(i % 7), 0));
       }
       return {};
     }},
    {"a touching field sleeps, loses crates, is hit by a thrown one and one changes layer", 640,
     [](PhysicsTestWorld& w) -> std::function<void(int)> {
       w.Floor();
       Field(w, 9, 0.5f);
       return [&w](int frame) {
         Scene& scene = w.engine.scene();
         // Multiples of three in a field nine wide are whole columns: 0, 3 and 6. Crate40 and
         // Crate41 are not among them, so the lookups at frames 500 and 520 still find their
         // objects.
         if (frame == 300)
           for (int i = 0; i < 81; i += 3) scene.Destroy(*scene.Find("Crate" + std::to_string(i)));
         if (frame == 330) {
           SceneObject& thrown = Crate(w, "Thrown", {-4.5f, 1.0f, -1.0f});
           thrown.GetComponent<RigidBody>()->AddForce({6, 1, 1}, ForceMode::VelocityChange);
         }
         if (frame == 500) scene.Find("Crate40")->SetLayer(Layers::NameToLayer("Default"));
         if (frame == 520) scene.Find("Crate41")->GetComponent<RigidBody>()->AddForce({0, 3, 0}, ForceMode::Impulse);
       };
     }},
};

struct Recording {
  std::vector<std::vector<float>> poses;  // per frame: every crate's position, rotation and sleep
  std::vector<std::string> hooks;
  int sleepingAtEnd = 0;
};

// Builds and plays one scene from scratch. The flag is the sole difference between the two runs,
// so a mismatch comes from the stepping and not from the setup.
Recording Simulate(const Scenario& s, bool wholeWorld) {
  PhysicsTestWorld w(PhysicsSettings{.wholeWorldStep = wholeWorld});
  const std::function<void(int)> before = s.build(w);
  Recording run;
  for (int f = 0; f < s.frames; ++f) {
    // Calling an empty std::function throws, and scenes without per-frame work return one.
    if (before) before(f);
    w.Run(1);
    std::vector<RigidBody*> bodies;
    // Bodies are gathered again every frame because scenes add and destroy crates while running. A
    // body missing from one run then shows up as a different frame length.
    w.engine.scene().FindComponents(bodies);
    std::vector<float>& frame = run.poses.emplace_back();
    for (const RigidBody* rb : bodies) {
      const Transform& t = rb->transform();
      for (const float v : {t.position().x, t.position().y, t.position().z, t.rotation().x, t.rotation().y,
                            t.rotation().z, t.rotation().w, rb->IsSleeping() ? 1.0f : 0.0f})
        frame.push_back(v);
    }
  }
  std::vector<HookRecorder*> recorders;
  w.engine.scene().FindComponents(recorders);
  for (const HookRecorder* r : recorders)
    for (const std::string& line : r->lines) run.hooks.push_back(r->object().name() + ": " + line);
  run.sleepingAtEnd = w.physics.sleepingBodyCount();
  return run;
}

// Comparing bytes is stricter than comparing floats: 0.0 and -0.0 count as different, while
// identical NaN patterns count as equal. The size test comes first so that memcmp cannot read past
// the shorter vector.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(AwakeStep, StepsEveryBodyExactlyAsTheLibrarysWholeWorldStep) {
  for (const Scenario& s : kScenarios) {
    SCOPED_TRACE(s.name);
    const Recording ours = Simulate(s, false);
    const Recording library = Simulate(s, true);
    ASSERT_EQ(ours.poses.size(), library.poses.size());
    for (std::size_t f = 0; f < ours.poses.size(); ++f)
      ASSERT_TRUE(SameBits(ours.poses[f], library.poses[f])) << "first differs at frame " << f;
    EXPECT_EQ(ours.hooks, library.hooks);
    EXPECT_EQ(ours.sleepingAtEnd, library.sleepingAtEnd);
    // Each scene moves, wakes and sleeps: it tests something.
    EXPECT_FALSE(SameBits(ours.poses.front(), ours.poses.back()));
    // A scene where nothing sleeps at the end would not exercise the skipping of sleepers, even if
    // both runs agreed.
    EXPECT_GT(ours.sleepingAtEnd, 0);
    EXPECT_FALSE(ours.hooks.empty());
  }
}

}  // namespace
}  // namespace jm::test
