#include <gtest/gtest.h>

#include "platform/core/Engine.h"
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
