/*
 * Checks coroutines and delayed calls against a frame loop that the tests step by hand with
 * RunFrame. A component starts a routine, which runs at once up to its first wait and is resumed
 * by later frames; delayed calls are made through a component or directly on the scheduler.
 * Stopping, deactivating or destroying an owner ends its routines, and ids tell whether a routine
 * or call is still live. Counters and string logs show which steps ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"
#include "support/LogCapture.h"

using namespace jm::platform;

namespace {

class Repeater : public Component {
 public:
  // Includes the step made inside StartRoutine, so the number of finished waits is fires - 1.
  int fires = 0;
  int firstStepFires = -1;
  double interval = 0.5;
  void OnCreate() override {
    StartRoutine(Loop());
    firstStepFires = fires;  // the first step already ran inside StartRoutine
  }
  Routine Loop() {
    ++fires;
    for (;;) {
      co_await Wait(interval);
      ++fires;
    }
  }
};

}  // namespace

TEST(Routine, FirstStepRunsInsideTheStartCall) {
  Engine engine;
  auto& r = engine.scene().CreateObject("r").AddComponent<Repeater>();
  EXPECT_EQ(r.firstStepFires, 1);
}

TEST(Routine, RepeatingHalfSecondWaitFires600TimesIn18000Frames) {
  Engine engine;
  auto& r = engine.scene().CreateObject("r").AddComponent<Repeater>();
  for (int i = 0; i < 18000; ++i) engine.RunFrame();
  // 18000 frames at 60 Hz are 300 seconds, and 300 / 0.5 = 600. Rounding must not cost a frame per
  // wait: at 31 frames each, only 580 would fit.
  EXPECT_EQ(r.fires - 1, 600);
}

TEST(Routine, HalfSecondWaitTakesExactly30FramesAtSixtyHertz) {
  Engine engine;
  auto& r = engine.scene().CreateObject("r").AddComponent<Repeater>();
  // 29 frames are about 0.483 seconds, still short of 0.5; the next frame completes the wait.
  for (int i = 0; i < 29; ++i) engine.RunFrame();
  EXPECT_EQ(r.fires, 1);
  engine.RunFrame();
  EXPECT_EQ(r.fires, 2);
}

namespace {

class Owner : public Component {
 public:
  int steps = 0;
  int scheduled = 0;
  Routine Count() {
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  }
};

// The coroutine keeps the reference across its wait, so the int must outlive it. Nester passes its
// own member, which lives as long as the component that runs the routine.
Routine Child(int& log) {
  log = 1;
  co_await Wait(0.1);
  log = 2;
}

class Nester : public Component {
 public:
  int childState = 0;
  bool parentDone = false;
  Routine Parent() {
    // The child runs up to its own wait inside this expression, which is why childState is already
    // 1 when StartRoutine returns.
    co_await Child(childState);
    parentDone = true;
  }
};

}  // namespace

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
  Engine engine;
  SceneObject& a = engine.scene().CreateObject("a");
  SceneObject& b = engine.scene().CreateObject("b");
  auto& oa = a.AddComponent<Owner>();
  auto& ob = b.AddComponent<Owner>();
  oa.StartRoutine(oa.Count());
  ob.StartRoutine(ob.Count());
  engine.RunFrame();
  // One step ran inside StartRoutine and one in the frame.
  EXPECT_EQ(oa.steps, 2);
  a.SetActive(false);
  engine.scene().Destroy(b);
  // Copied out before the next frame, which frees destroyed objects; ob must not be read after
  // that.
  const int bSteps = ob.steps;
  engine.RunFrame();
  a.SetActive(true);
  engine.RunFrame();
  EXPECT_EQ(oa.steps, 2) << "reactivation does not resume a stopped routine";
  EXPECT_EQ(bSteps, 2);
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST(Routine, TimeScaleZeroFreezesGameTimeWaitsAndScheduledCallsButNotRealTimeTweens) {
  Engine engine;
  auto& r = engine.scene().CreateObject("r").AddComponent<Repeater>();
  auto& o = engine.scene().CreateObject("o").AddComponent<Owner>();
  o.Schedule(0.2, [&o] { ++o.scheduled; });
  float faded = 0;
  bool fadeDone = false;
  // Real time ignores the time scale, so 0.25 seconds pass in 15 of the 120 frames below while
  // game time stands still.
  TweenService::Of(engine).Value(0, 1, 0.25, [&](float v) { faded = v; }).SetRealTime().OnComplete([&] { fadeDone = true; });
  engine.clock().SetTimeScale(0);
  for (int i = 0; i < 120; ++i) engine.RunFrame();
  EXPECT_EQ(r.fires, 1);
  EXPECT_EQ(o.scheduled, 0);
  EXPECT_TRUE(fadeDone);
  EXPECT_FLOAT_EQ(faded, 1.0f);
  engine.clock().SetTimeScale(1);
  // Half a second of game time is just enough for the repeater's 0.5 second wait and more than the
  // 12 frames the 0.2 second call needs. Had the frozen frames counted, the repeater would have
  // fired more than once.
  for (int i = 0; i < 30; ++i) engine.RunFrame();
  EXPECT_EQ(r.fires, 2);
  EXPECT_EQ(o.scheduled, 1);
}

TEST(Routine, AwaitingAChildRoutineResumesWhenItEnds) {
  Engine engine;
  auto& n = engine.scene().CreateObject("n").AddComponent<Nester>();
  n.StartRoutine(n.Parent());
  EXPECT_EQ(n.childState, 1);
  EXPECT_FALSE(n.parentDone);
  // 0.1 seconds are 6 frames, so the parent resumes in the same frame in which its child ends.
  for (int i = 0; i < 6; ++i) engine.RunFrame();
  EXPECT_EQ(n.childState, 2);
  EXPECT_TRUE(n.parentDone);
}

TEST(Routine, StoppedByIdAndCancelledCallsNeverRun) {
  Engine engine;
  auto& o = engine.scene().CreateObject("o").AddComponent<Owner>();
  const RoutineId id = o.StartRoutine(o.Count());
  const ScheduleId call = o.Schedule(0.1, [&o] { ++o.scheduled; });
  // The first step has already run inside StartRoutine, so steps stays at 1 rather than 0.
  o.StopRoutine(id);
  o.CancelScheduled(call);
  for (int i = 0; i < 20; ++i) engine.RunFrame();
  EXPECT_EQ(o.steps, 1);
  EXPECT_EQ(o.scheduled, 0);
}

TEST(Routine, ADestroyedOwnersCallsAreDroppedAtOnceAndTheOthersRunInOrder) {
  Engine engine;
  std::vector<Owner*> owners;
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 6; ++i) {
    objects.push_back(&engine.scene().CreateObject("o"));
    owners.push_back(&objects.back()->AddComponent<Owner>());
  }
  std::vector<int> ran;
  std::vector<ScheduleId> calls;
  for (int i = 0; i < 6; ++i) calls.push_back(owners[static_cast<std::size_t>(i)]->Schedule(0.05, [&ran, i] { ran.push_back(i); }));
  engine.scene().Destroy(*objects[1]);
  engine.scene().Destroy(*objects[4]);
  EXPECT_FALSE(engine.scheduler().IsPending(calls[1])) << "dropped when its owner goes, not at the end of the frame";
  EXPECT_FALSE(engine.scheduler().IsPending(calls[4]));
  EXPECT_TRUE(engine.scheduler().IsPending(calls[0]));
  // 0.05 seconds are 3 frames, so 10 frames would also reveal a dropped call that still ran.
  for (int i = 0; i < 10; ++i) engine.RunFrame();
  EXPECT_EQ(ran, (std::vector<int>{0, 2, 3, 5}));
  // A survivor schedules again and is not mistaken for a cancelled one.
  owners[2]->Schedule(0.05, [&ran] { ran.push_back(20); });
  for (int i = 0; i < 10; ++i) engine.RunFrame();
  EXPECT_EQ(ran.back(), 20);
}

namespace {

// Logs "<name><step>" each frame its routine runs; a routine may run a child.
class Stepper : public CloneableComponent<Stepper> {
 public:
  // Must be set before a routine starts, because Steps writes through it in its first step.
  std::vector<std::string>* log = nullptr;
  std::string name;
  void OnCreate() override {
    if (startOnCreate) StartRoutine(Steps(name));
  }
  // Off by default because OnCreate runs inside AddComponent, before a test can set log and name.
  // A copy already has both when its OnCreate runs, so it can start there.
  bool startOnCreate = false;
  // The tag is taken by value so that the coroutine owns it; a reference to the temporary string
  // made from a literal would dangle after the first wait.
  Routine Steps(std::string tag) {
    for (int i = 0;; ++i) {
      log->push_back(tag + std::to_string(i));
      co_await NextFrame();
    }
  }
  Routine WithChild(std::string tag) {
    // Steps never ends, so this parent stays suspended until it is stopped.
    co_await Steps(tag + "c");
  }
};

}  // namespace

// Stopping one owner's routines takes exactly its own, children included, in
// any mix with the others' and with slots freed and taken again; the rest keep
// their start order.
TEST(Routine, StoppingAllOfOneOwnerLeavesTheOthersRunningInStartOrder) {
  Engine engine;
  std::vector<std::string> log;
  std::vector<Stepper*> s;
  for (const char* name : {"a", "b", "c"}) {
    auto& st = engine.scene().CreateObject(name).AddComponent<Stepper>();
    st.log = &log;
    st.name = name;
    s.push_back(&st);
  }
  // Interleaved: a, b, c, b(child), a, b.
  s[0]->StartRoutine(s[0]->Steps("a"));
  s[1]->StartRoutine(s[1]->Steps("b"));
  s[2]->StartRoutine(s[2]->Steps("c"));
  s[1]->StartRoutine(s[1]->WithChild("b"));
  s[0]->StartRoutine(s[0]->Steps("A"));
  const RoutineId lastB = s[1]->StartRoutine(s[1]->Steps("B"));
  // Six starts and one child make seven. Four of them belong to b: "b", the parent, its child and
  // "B", which leaves three after the stops below.
  EXPECT_EQ(engine.routines().RunningCount(), 7u) << "the child runs in a routine of its own";
  s[1]->StopRoutine(lastB);  // off the middle of b's ring first
  s[1]->StopAllRoutines();
  EXPECT_EQ(engine.routines().RunningCount(), 3u);
  EXPECT_FALSE(engine.routines().IsRunning(lastB));
  log.clear();
  engine.RunFrame();
  // Each routine logged its step 0 on starting, before the clear, so the survivors continue with
  // step 1.
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1", "A1"}));
  // b's freed slots are taken again, by c and by b itself.
  s[2]->StartRoutine(s[2]->Steps("C"));
  s[1]->StartRoutine(s[1]->Steps("x"));
  s[2]->StopAllRoutines();
  s[1]->StopAllRoutines();
  s[1]->StopAllRoutines();  // nothing left: a no-op
  log.clear();
  engine.RunFrame();
  // Stopping c takes both "c" and "C", and stopping b takes "x", so only the two routines of a go
  // on.
  EXPECT_EQ(log, (std::vector<std::string>{"a2", "A2"}));
  engine.scene().Destroy(s[0]->object());
  engine.RunFrame();
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST(Routine, ACopysRoutinesAreItsOwnAndOutliveTheOriginal) {
  Engine engine;
  std::vector<std::string> log;
  SceneObject& original = engine.scene().CreateObject("o");
  auto& st = original.AddComponent<Stepper>();
  st.log = &log;
  st.name = "o";
  st.StartRoutine(st.Steps("o"));
  st.startOnCreate = true;  // the copy starts its own as it is created
  // The running routine holds its own tag "o", so the new name affects only what the copy starts
  // with.
  st.name = "k";
  SceneObject& copy = engine.scene().Instantiate(original);
  engine.scene().Destroy(original);
  // Drops "o0" and "k0", which were logged as the routines started.
  log.clear();
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"k1", "k2"}));
  copy.GetComponent<Stepper>()->StopAllRoutines();
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

// A call's id names that call only: once it ran or was cancelled, its slot
// serves newer calls, which its id neither cancels nor reports.
TEST(Routine, ScheduledCallsRunInSchedulingOrderAndOldIdsNameNothing) {
  Engine engine;
  Scheduler& scheduler = engine.scheduler();
  std::vector<int> ran;
  std::vector<ScheduleId> first;
  // 0.01 seconds is less than one frame of about 0.0167, so the two frames below are enough for
  // the calls to run.
  for (int i = 0; i < 4; ++i) first.push_back(scheduler.Schedule(0.01, [&ran, i] { ran.push_back(i); }));
  scheduler.Cancel(first[2]);
  EXPECT_FALSE(scheduler.IsPending(first[2]));
  EXPECT_TRUE(scheduler.IsPending(first[3]));
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 3}));
  // The freed slots are taken again (the last freed first); the order stays the scheduling order.
  std::vector<ScheduleId> second;
  for (int i = 10; i < 15; ++i) second.push_back(scheduler.Schedule(0.01, [&ran, i] { ran.push_back(i); }));
  for (ScheduleId old : first) {
    EXPECT_FALSE(scheduler.IsPending(old));
    scheduler.Cancel(old);
  }
  for (ScheduleId id : second) EXPECT_TRUE(scheduler.IsPending(id));
  for (ScheduleId id : second)
    for (ScheduleId old : first) EXPECT_NE(id, old);
  scheduler.Cancel(second[1]);
  // Neither the default id nor one with all 64 bits set names a call, so cancelling them must
  // leave the other calls pending.
  scheduler.Cancel(ScheduleId{});
  scheduler.Cancel(ScheduleId{~0ull});
  EXPECT_FALSE(scheduler.IsPending(ScheduleId{~0ull}));
  ran.clear();
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_EQ(ran, (std::vector<int>{10, 12, 13, 14}));
}
