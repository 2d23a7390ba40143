/*
 * Runs an Engine with small scenes and checks which component hooks fire, in what order and how
 * often, along with copying, parenting, deferred destruction and tag or layer errors. Most scenes
 * hold Recorder components, which append a line to the shared g_events list from their hooks; a
 * test builds its objects, advances frames or closes a batch, then compares that list. Clearing
 * the list partway through a test limits the check to what happens afterwards. Part and Pointer
 * serve the copying tests, where values and references are inspected instead of events, and
 * Dragger starts a second destruction from inside a destroy hook.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/LogCapture.h"

using namespace jm::platform;

namespace {

// One list for all Recorders, so the order of entries is the order of calls across objects. It
// outlives the Engine local to a test, so a hook that runs while that Engine goes out of scope can
// still write here.
std::vector<std::string> g_events;

// Writes its tag, a dot and the hook's name, so tag "a" gives "a.create" or "a.tick". The tests
// match these strings exactly, and several components may share a tag when only their total
// matters.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void OnCreate() override { g_events.push_back(tag_ + ".create"); }
  void OnActivated() override { g_events.push_back(tag_ + ".activated"); }
  void OnDeactivated() override { g_events.push_back(tag_ + ".deactivated"); }
  void OnFirstFrame() override { g_events.push_back(tag_ + ".first"); }
  void Tick(float) override { g_events.push_back(tag_ + ".tick"); }
  void LateTick(float) override { g_events.push_back(tag_ + ".late"); }
  void PhysicsTick(float) override { g_events.push_back(tag_ + ".physics"); }
  void OnDestroyed() override { g_events.push_back(tag_ + ".destroyed"); }
  void OnAppQuit() override { g_events.push_back(tag_ + ".quit"); }

 private:
  std::string tag_;
};

class EngineHooks : public ::testing::Test {
 protected:
  // The list is global and would otherwise carry events from one test into the next within the
  // same process.
  void SetUp() override { g_events.clear(); }
};

}  // namespace

TEST_F(EngineHooks, CreationHooksWaitForTheBatchAndRunInCreationOrder) {
  Engine engine;
  Scene& scene = engine.scene();
  scene.BeginBatch();
  scene.CreateObject("a").AddComponent<Recorder>("a");
  scene.CreateObject("b").AddComponent<Recorder>("b");
  EXPECT_TRUE(g_events.empty());
  scene.EndBatch();
  // Creation and activation are paired per component: b is not created until a has been activated.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.create", "a.activated", "b.create", "b.activated"}));
}

TEST_F(EngineHooks, FirstFrameRunsBeforeFirstTickAndLateTickFollowsTick) {
  EngineConfig cfg;
  // A frame as long as a 1/60 s physics step gives one physics tick per frame, which makes the
  // exact sequence below predictable.
  cfg.fixedFrameDt = 1.0 / 60.0;
  Engine engine(cfg);
  engine.scene().CreateObject("a").AddComponent<Recorder>("a");
  // Outside a batch, create and activated have already run by now; dropping them leaves only what
  // the frames produce.
  g_events.clear();
  engine.RunFrame();
  engine.RunFrame();
  // The first-frame hook appears once, ahead even of the first physics tick, and the second frame
  // starts directly with physics.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.first", "a.physics", "a.tick", "a.late", "a.physics", "a.tick",
                                                "a.late"}));
}

TEST_F(EngineHooks, PhysicsTicksFollowTheAccumulatedFixedStep) {
  Engine engine;
  auto& r = engine.scene().CreateObject("a").AddComponent<Recorder>("a");
  (void)r;
  g_events.clear();
  // Three frames of 1/40 s = 0.075 s of game time: four fixed steps of 1/60 s, not three.
  for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 40.0);
  // 0.075 s holds 4.5 steps of 1/60 s. The half step left over keeps the total away from a
  // boundary, so small rounding errors cannot change the count of 4.
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a.physics"), 4);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a.tick"), 3);
}

TEST_F(EngineHooks, InactiveObjectsAreCreatedOnFirstActivationAndSkipTicks) {
  Engine engine;
  SceneObject& o = engine.scene().CreateObject("a");
  // Deactivated before the component is added, since adding it to an active object would run its
  // creation hooks at once.
  o.SetActive(false);
  o.AddComponent<Recorder>("a");
  engine.RunFrame();
  EXPECT_TRUE(g_events.empty());
  o.SetActive(true);
  // Activation outside a batch runs both hooks inside SetActive, without waiting for a frame.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.create", "a.activated"}));
  o.SetActive(false);
  EXPECT_EQ(g_events.back(), "a.deactivated");
}

TEST_F(EngineHooks, DestructionIsDeferredToTheEndOfTheFrameAndHandlesGoEmpty) {
  Engine engine;
  SceneObject& o = engine.scene().CreateObject("doomed");
  SceneObject& child = engine.scene().CreateObject("child", &o);
  // The Recorder sits on the child, so the events show that destroying the parent takes its
  // descendants along.
  auto& rec = child.AddComponent<Recorder>("c");
  Ref<SceneObject> ref(o);
  Ref<Recorder> compRef(rec);
  // Gets the creation and first-frame hooks out of the way, so the list after the clear holds only
  // the teardown.
  engine.RunFrame();
  g_events.clear();
  engine.scene().Destroy(o);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  EXPECT_EQ(engine.scene().Find("doomed"), nullptr) << "not found once marked";
  engine.RunFrame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.deactivated", "c.destroyed"}))
      << "no tick after the destroy call";
}

TEST_F(EngineHooks, AComponentDestroyedAloneLeavesTheFramePhasesAndItsObjectRunning) {
  Engine engine;
  SceneObject& o = engine.scene().CreateObject("keeper");
  auto& doomed = o.AddComponent<Recorder>("d");
  o.AddComponent<Recorder>("k");
  engine.RunFrame();
  // Taken as a baseline so that the check is on the difference of one, whatever else the scene
  // counts as a component.
  const std::size_t count = engine.scene().ComponentCount();
  engine.scene().Destroy(doomed);
  engine.RunFrame();
  // The removal, with its own hooks, belongs to the frame just run; the check covers the frame
  // after it.
  g_events.clear();
  engine.RunFrame();  // a freed component left in the frame's list would be read here
  EXPECT_EQ(engine.scene().ComponentCount(), count - 1);
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "k.tick"), g_events.end());
  // The first letter is enough to tell the two apart, because an entry starts with its tag: "d"
  // for the destroyed component, "k" for the one kept.
  EXPECT_TRUE(std::none_of(g_events.begin(), g_events.end(), [](const std::string& e) { return e[0] == 'd'; }));
}

TEST_F(EngineHooks, QuitRunsTheQuitHooksOnceAfterMaxFrames) {
  EngineConfig cfg;
  cfg.maxFrames = 5;
  Engine engine(cfg);
  engine.scene().CreateObject("a").AddComponent<Recorder>("a");
  EXPECT_EQ(engine.Run(), 0);
  EXPECT_EQ(engine.clock().frame(), 5u);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a.quit"), 1);
  // Run has already fired the quit hook by the time it returns, so an explicit Shutdown afterwards
  // must not fire it again.
  engine.Shutdown();
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a.quit"), 1);
}

namespace {
// A minimal copyable component: value shows whether a copy takes over field contents, and the
// reference tests use its address as a target.
class Part : public CloneableComponent<Part> {
 public:
  int value = 0;
};
}  // namespace

TEST_F(EngineHooks, InstantiateCopiesTheTreeWithACloneSuffix) {
  Engine engine;
  SceneObject& tpl = engine.scene().CreateObject("Pria");
  tpl.AddComponent<Part>().value = 7;
  SceneObject& head = engine.scene().CreateObject("Head", &tpl);
  head.transform().SetLocalPosition({0, 1.6f, 0});
  // Makes the child's own active flag differ from its parent's, so the copy has to carry it over
  // per object.
  head.SetActive(false);
  tpl.SetTag("Npc");

  SceneObject& copy = engine.scene().Instantiate(tpl, Vec3(3, 0, 0), Quat(1, 0, 0, 0));
  EXPECT_EQ(copy.name(), "Pria(Clone)");
  EXPECT_EQ(copy.tag(), "Npc");
  ASSERT_NE(copy.GetComponent<Part>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Part>()->value, 7);
  SceneObject* copiedHead = copy.FindChild("Head");
  ASSERT_NE(copiedHead, nullptr);
  EXPECT_FALSE(copiedHead->activeSelf());
  // The copy's root is placed at (3, 0, 0) without rotation, so the head's local (0, 1.6, 0) ends
  // up at (3, 1.6, 0) in the world.
  EXPECT_NEAR(copiedHead->transform().position().x, 3.0f, 1e-5);
  EXPECT_NEAR(copiedHead->transform().position().y, 1.6f, 1e-5);
}

namespace {
// Points at a part of its own tree, and may copy another template when copied.
class Pointer : public CloneableComponent<Pointer, Component>, public ClonedHook {
 public:
  Ref<Part> target;
  const SceneObject* copyWhenCloned = nullptr;
  SceneObject* madeWhenCloned = nullptr;
  void OnCloned(const CloneMap& map) override {
    // On entry the copy still holds the template's target. Map turns it into the counterpart
    // within the new tree, or returns it unchanged when it lies outside the copied tree.
    target = map.Map(target.get());
    // Starts a second copy while the first is still in progress. The nesting stops there, because
    // the lamp's own Pointer leaves copyWhenCloned null.
    if (copyWhenCloned) madeWhenCloned = &object().scene().Instantiate(*copyWhenCloned);
  }
};
}  // namespace

// Each copy's references point into that copy, whether copies follow one
// another or one is made inside another's copying; a reference to outside the
// template stays as it was.
TEST_F(EngineHooks, EachCopyPointsIntoItsOwnTreeEvenWhenMadeWhileAnotherIsCopied) {
  Engine engine;
  Scene& scene = engine.scene();
  Part& outside = scene.CreateObject("Outside").AddComponent<Part>();
  SceneObject& lamp = scene.CreateObject("Lamp");
  Part& bulb = scene.CreateObject("Bulb", &lamp).AddComponent<Part>();
  Pointer& lampPointer = lamp.AddComponent<Pointer>();
  lampPointer.target = &bulb;
  SceneObject& room = scene.CreateObject("Room");
  Part& door = scene.CreateObject("Door", &room).AddComponent<Part>();
  Pointer& roomPointer = scene.CreateObject("Plan", &room).AddComponent<Pointer>();
  roomPointer.target = &door;
  roomPointer.copyWhenCloned = &lamp;
  Pointer& away = scene.CreateObject("Sign", &room).AddComponent<Pointer>();
  away.target = &outside;

  // The second round would expose mappings left over from the first copy: its plan must point at
  // the new Door, not the earlier one.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    SceneObject& copy = scene.Instantiate(room);
    EXPECT_EQ(copy.name(), "Room(Clone)");
    const Pointer* plan = copy.FindChild("Plan")->GetComponent<Pointer>();
    EXPECT_EQ(plan->target.get(), copy.FindChild("Door")->GetComponent<Part>());
    EXPECT_EQ(copy.FindChild("Sign")->GetComponent<Pointer>()->target.get(), &outside);
    ASSERT_NE(plan->madeWhenCloned, nullptr);
    const SceneObject& lampCopy = *plan->madeWhenCloned;
    EXPECT_EQ(lampCopy.name(), "Lamp(Clone)");
    EXPECT_EQ(lampCopy.GetComponent<Pointer>()->target.get(), lampCopy.FindChild("Bulb")->GetComponent<Part>());
  }
  EXPECT_EQ(roomPointer.target.get(), &door) << "the template is untouched";
}

TEST_F(EngineHooks, UnknownTagAndLayerAreLoggedAndIgnored) {
  jm::test::LogCapture log;
  Engine engine;
  SceneObject& o = engine.scene().CreateObject("o");
  o.SetTag("NoSuchTag");
  o.SetLayer(99);
  EXPECT_EQ(o.tag(), "Untagged");
  EXPECT_EQ(o.layer(), 0);
  EXPECT_TRUE(log.Contains("Unknown tag 'NoSuchTag'"));
  EXPECT_TRUE(log.Contains("Layer 99 out of range"));
}

TEST_F(EngineHooks, ParentingKeepsTheWorldPositionAndRefusesCycles) {
  jm::test::LogCapture log;
  Engine engine;
  SceneObject& a = engine.scene().CreateObject("a");
  SceneObject& b = engine.scene().CreateObject("b");
  // The parent is both moved and turned, so keeping b's local (5, 0, 0) as it was would shift b in
  // the world; the attachment has to recompute it.
  a.transform().SetPosition({1, 2, 3});
  a.transform().SetEulerAngles({0, 90, 0});
  b.transform().SetPosition({5, 0, 0});
  b.SetParent(&a);
  EXPECT_NEAR(b.transform().position().x, 5.0f, 1e-4);
  EXPECT_NEAR(b.transform().position().z, 0.0f, 1e-4);
  // b already hangs below a, so this would close a loop. The call is refused with a log message
  // and a stays a root.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_TRUE(log.Contains("own descendant"));
}

TEST_F(EngineHooks, AnObjectActivatedDuringABatchIsCreatedWhenTheBatchCloses) {
  Engine engine;
  Scene& scene = engine.scene();
  SceneObject& pooled = scene.CreateObject("pooled");
  pooled.SetActive(false);
  pooled.AddComponent<Recorder>("p");
  engine.RunFrame();  // stays uncreated while inactive
  scene.BeginBatch();
  // An open batch holds back the creation hooks here too, though the object existed long before
  // the batch began.
  pooled.SetActive(true);
  EXPECT_TRUE(g_events.empty());
  scene.EndBatch();
  EXPECT_EQ(g_events, (std::vector<std::string>{"p.create", "p.activated"}));
}

namespace {

// Destroys another object from its own OnDestroyed, as a manager tearing down its parts does.
class Dragger : public Component {
 public:
  // Held as a Ref so that get() yields null if the object has already gone by the time the hook
  // runs.
  Ref<SceneObject> also;
  void OnDestroyed() override {
    g_events.push_back("drag.destroyed");
    if (SceneObject* o = also.get()) scene().Destroy(*o);
  }
};

}  // namespace

// Many objects at once (the sweep that frees each list once), given in every
// order: a child before its parent, a parent before its child, one dragged in
// by a destroy hook. Each component's destroy hook runs once, the trees go, the
// rest keeps ticking; a second unload later reuses the same room.
TEST_F(EngineHooks, AnUnloadOfManyObjectsRunsEachDestroyHookOnceInAnyOrder) {
  Engine engine;
  Scene& scene = engine.scene();
  std::vector<SceneObject*> roots;
  std::vector<Ref<SceneObject>> refs;
  for (int i = 0; i < 12; ++i) {
    SceneObject& root = scene.CreateObject("r" + std::to_string(i));
    root.AddComponent<Recorder>("r" + std::to_string(i));
    SceneObject& child = scene.CreateObject("c" + std::to_string(i), &root);
    child.AddComponent<Recorder>("c" + std::to_string(i));
    roots.push_back(&root);
    // Root i is stored at index 2i and its child at 2i + 1, so r10 is refs[20] and r11 is
    // refs[22].
    refs.emplace_back(root);
    refs.emplace_back(child);
  }
  auto& drag = roots[0]->AddComponent<Dragger>();
  drag.also = roots[11];
  engine.RunFrame();
  for (int round = 0; round < 2; ++round) {
    g_events.clear();
    const int first = round * 5;  // round 0: r0-r4 (r0 drags r11 in); round 1: r5-r9
    for (int i = first; i < first + 5; ++i) {
      SceneObject& root = *roots[static_cast<std::size_t>(i)];
      // Fetched before any Destroy call. The reference stays usable through the calls below
      // because objects are freed only during the next frame.
      SceneObject& child = *root.children()[0];
      if (i % 2) scene.Destroy(child);  // the child first, then its parent
      scene.Destroy(root);
      scene.Destroy(child);  // already going with its parent: nothing more
    }
    for (int i = 0; i < 4; ++i) scene.CreateObject("filler").AddComponent<Recorder>("f");  // more than eight go
    // Find skips objects already marked, so four calls with the same name reach four different
    // fillers.
    for (int i = 0; i < 4; ++i) scene.Destroy(*scene.Find("filler"));
    engine.RunFrame();
    for (int i = first; i < first + 5; ++i) {
      const std::string r = "r" + std::to_string(i), c = "c" + std::to_string(i);
      EXPECT_EQ(std::count(g_events.begin(), g_events.end(), r + ".destroyed"), 1) << r;
      EXPECT_EQ(std::count(g_events.begin(), g_events.end(), c + ".destroyed"), 1) << c;
      EXPECT_FALSE(refs[static_cast<std::size_t>(2 * i)]) << r;
      EXPECT_FALSE(refs[static_cast<std::size_t>(2 * i + 1)]) << c;
    }
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "f.destroyed"), 4);
  }
  // The list was cleared when round 1 began, and r0 with its Dragger went in round 0, so a count
  // above zero would mean the hook ran again.
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "drag.destroyed"), 0) << "ran in the first unload only";
  EXPECT_FALSE(refs[22]) << "dragged in by the hook, freed in the same frame";
  EXPECT_TRUE(refs[20] && refs[21]) << "r10 and its child stay";
  g_events.clear();
  engine.RunFrame();
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "c10.tick"), g_events.end());
  // Of twelve roots, ten were destroyed directly and r11 was dragged in, which leaves r10; the
  // fillers are gone as well.
  EXPECT_EQ(scene.roots().size(), 1u);
}
