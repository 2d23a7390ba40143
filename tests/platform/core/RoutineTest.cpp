#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"
#include "support/LogCapture.h"

using namespace jm::platform;

namespace {

class Repeater : public Component {
 public:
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
  EXPECT_EQ(r.fires - 1, 600);
}

TEST(Routine, HalfSecondWaitTakesExactly30FramesAtSixtyHertz) {
  Engine engine;
  auto& r = engine.scene().CreateObject("r").AddComponent<Repeater>();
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
  EXPECT_EQ(oa.steps, 2);
  a.SetActive(false);
  engine.scene().Destroy(b);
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
  TweenService::Of(engine).Value(0, 1, 0.25, [&](float v) { faded = v; }).SetRealTime().OnComplete([&] { fadeDone = true; });
  engine.clock().SetTimeScale(0);
  for (int i = 0; i < 120; ++i) engine.RunFrame();
  EXPECT_EQ(r.fires, 1);
  EXPECT_EQ(o.scheduled, 0);
  EXPECT_TRUE(fadeDone);
  EXPECT_FLOAT_EQ(faded, 1.0f);
  engine.clock().SetTimeScale(1);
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
  for (int i = 0; i < 6; ++i) engine.RunFrame();
  EXPECT_EQ(n.childState, 2);
  EXPECT_TRUE(n.parentDone);
}

TEST(Routine, StoppedByIdAndCancelledCallsNeverRun) {
  Engine engine;
  auto& o = engine.scene().CreateObject("o").AddComponent<Owner>();
  const RoutineId id = o.StartRoutine(o.Count());
  const ScheduleId call = o.Schedule(0.1, [&o] { ++o.scheduled; });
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
  for (int i = 0; i < 10; ++i) engine.RunFrame();
  EXPECT_EQ(ran, (std::vector<int>{0, 2, 3, 5}));
  // A survivor schedules again and is not mistaken for a cancelled one.
  owners[2]->Schedule(0.05, [&ran] { ran.push_back(20); });
  for (int i = 0; i < 10; ++i) engine.RunFrame();
  EXPECT_EQ(ran.back(), 20);
}
