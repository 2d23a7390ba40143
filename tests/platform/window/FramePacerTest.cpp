#include <gtest/gtest.h>

#include "platform/window/FramePacer.h"

using namespace jm::platform;

TEST(FramePacer, HoldsTheAverageRateAgainstDeadlines) {
  FramePacer p;
  p.SetTargetFps(240);
  const double period = 1.0 / 240;
  EXPECT_NEAR(p.DelayAfterFrame(10.0), period, 1e-12);          // first frame: one period
  EXPECT_NEAR(p.DelayAfterFrame(10.0 + period + 0.001), period - 0.001, 1e-9);  // a late wake shortens the next wait
  EXPECT_DOUBLE_EQ(p.DelayAfterFrame(10.0 + 3 * period), 0);   // a slow frame is not waited for
}

TEST(FramePacer, AStallRestartsTheScheduleInsteadOfRushing) {
  FramePacer p;
  p.SetTargetFps(60);
  p.DelayAfterFrame(0);
  EXPECT_DOUBLE_EQ(p.DelayAfterFrame(2.0), 0);                  // two seconds behind
  EXPECT_NEAR(p.DelayAfterFrame(2.001), 2.0 + 1.0 / 60 - 2.001, 1e-9);  // paced again from the stall
}

TEST(FramePacer, NoTargetMeansNoWait) {
  FramePacer p;
  EXPECT_DOUBLE_EQ(p.DelayAfterFrame(1.0), 0);
  p.SetTargetFps(-5);
  EXPECT_EQ(p.targetFps(), 0);
  EXPECT_DOUBLE_EQ(p.DelayAfterFrame(1.0), 0);
}
