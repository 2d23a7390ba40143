/*
 * Drives the night clock frame by frame and checks the hours it reaches, its warnings and the
 * faint that ends the day. The clock starts at 20:00 and adds a sixtieth of an hour every half
 * second, so the tests count steps and use StepsToHour to find where an hour begins. The time
 * event is shared by the whole process, so a test that adds a handler removes it again.
 */
#include "platform/ui/Text.h"
#include "shift/NightFixture.h"
#include "ui/CanvasManager.h"

using namespace jm;
using namespace jm::platform;
using jm::test::NightFixture;

using TimeManagerTest = NightFixture;

namespace {
// Steps from 20:00 to the first step of an hour, with single-precision sums.
int StepsToHour(int hour) {
  // Repeats the clock's own float sums, because rounding moves the result: after 60 steps the sum
  // is still just below 21, so StepsToHour(21) is 61 and not 60.
  float t = 20.0f;
  for (int steps = 1;; ++steps) {
    t = t + 0.016666668f;
    if (t >= 24.0f) t = t - 24.0f;
    if (static_cast<int>(t) == hour) return steps;
  }
}
}  // namespace

TEST_F(TimeManagerTest, StepsOneGameMinuteEveryHalfSecondAndReachesTwentyOneOnStep61) {
  Start();
  float seen = 0;
  int raised = 0;
  const auto id = TimeManager::OnGameTimeChanged.Add([&](float t) {
    seen = t;
    ++raised;
  });
  Frames(29);  // the first step falls 0.5 s after the start, 30 frames
  EXPECT_EQ(raised, 0);
  Frames(1);
  EXPECT_EQ(raised, 1);
  EXPECT_FLOAT_EQ(seen, 20.0f + 0.016666668f);
  // The float sum lies slightly under 20 hours and one minute, so the minute shown is still 00.
  EXPECT_EQ(gm().canvasManager->textTimer->text, "Pukul: 20:00");
  Steps(59);
  EXPECT_EQ(clock().GetCurrentHour(), 20);
  Steps(1);
  EXPECT_EQ(clock().GetCurrentHour(), 21);
  EXPECT_EQ(gm().canvasManager->textTimer->text, "Pukul: 21:00");
  TimeManager::OnGameTimeChanged.Remove(id);
}

TEST_F(TimeManagerTest, WarnsOnceAtThreeFourAndFiveThenFaintsTenSecondsLater) {
  Start();
  const int money = gm().MoneyPlayer();
  Steps(StepsToHour(3) - 1);
  EXPECT_FALSE(log.Contains(TimeManager::kWarning1));
  Steps(1);
  EXPECT_EQ(log.Count(TimeManager::kWarning1), 1);
  // These steps pass through four o'clock and end at five, so they bring both the second and the
  // third warning.
  Steps(StepsToHour(5) - StepsToHour(3));
  EXPECT_EQ(log.Count(TimeManager::kWarning2), 1);
  EXPECT_EQ(log.Count(TimeManager::kWarning3), 1);
  EXPECT_TRUE(clock().IsFaintScheduled());
  // 594 frames, with 6 more below, make the full ten seconds.
  Seconds(9.9);
  EXPECT_FALSE(clock().isDayEnd);  // the clock runs on through the ten seconds
  Seconds(0.1);
  EXPECT_TRUE(log.Contains(TimeManager::kFaint));
  EXPECT_TRUE(clock().isDayEnd);
  EXPECT_EQ(gm().resultData.feeCost, GameManager::kFaintFee);
  EXPECT_EQ(gm().MoneyPlayer(), std::max(0, money - GameManager::kFaintFee));
  EXPECT_TRUE(gm().canvasManager->panelResult->activeSelf());
  EXPECT_LT(log.IndexOf(TimeManager::kWarning1), log.IndexOf(TimeManager::kWarning2));
  EXPECT_LT(log.IndexOf(TimeManager::kWarning3), log.IndexOf(TimeManager::kFaint));
}

TEST_F(TimeManagerTest, SleepingAfterTheThirdWarningWithdrawsTheFaint) {
  Start();
  Steps(StepsToHour(5));
  ASSERT_TRUE(clock().IsFaintScheduled());
  Seconds(5);
  gm().GoSleep();
  EXPECT_FALSE(clock().IsFaintScheduled());
  gm().NextDay();
  // Longer than the five seconds that were left, so a faint that had not been withdrawn would show
  // by now.
  Seconds(12);
  EXPECT_FALSE(log.Contains(TimeManager::kFaint));
  EXPECT_EQ(gm().resultData.feeCost, 0);
  EXPECT_FALSE(clock().isDayEnd);
}

TEST_F(TimeManagerTest, SleepingBeforeThreeShowsNoWarningAndTheClockTakesOneMoreStep) {
  Start();
  Steps(10);
  gm().GoSleep();
  const float stopped = clock().timer;
  // Sleep comes while the routine waits for its next half second; it still finishes that step and
  // only then stops.
  Steps(1);
  EXPECT_FLOAT_EQ(clock().timer, stopped + 0.016666668f);
  Steps(200);
  EXPECT_FLOAT_EQ(clock().timer, stopped + 0.016666668f);
  EXPECT_FALSE(log.Contains("Notice:"));
}

TEST_F(TimeManagerTest, StartTimeStopsAClockRoutineStillRunning) {
  Start();
  Frames(10);
  gm().GoSleep();
  // Only 10 of the 30 frames of a step have passed, so the old routine is still waiting when the
  // new one starts. If both ran on, the four steps below would raise the event more than four
  // times.
  gm().NextDay();  // within one step of the end: the old routine has not ended yet
  int raised = 0;
  const auto id = TimeManager::OnGameTimeChanged.Add([&](float) { ++raised; });
  Steps(4);
  EXPECT_EQ(raised, 4);
  EXPECT_FLOAT_EQ(clock().timer, 20.0f + 4 * 0.016666668f);
  TimeManager::OnGameTimeChanged.Remove(id);
}

TEST_F(TimeManagerTest, WarningHoursWrapAroundMidnight) {
  EXPECT_EQ(TimeManager::NormalizeHour(-1), 23);
  EXPECT_EQ(TimeManager::NormalizeHour(24), 0);
  EXPECT_EQ(TimeManager::NormalizeHour(7), 7);
  Start();
  // The warnings come two hours before hourEnd, one hour before it and at it: here at 23, 0 and 1.
  clock().hourEnd = 1;
  clock().StartTime();
  Steps(StepsToHour(23));
  EXPECT_EQ(log.Count(TimeManager::kWarning1), 1);
  Steps(StepsToHour(0) - StepsToHour(23));
  EXPECT_EQ(log.Count(TimeManager::kWarning2), 1);
  Steps(StepsToHour(1) - StepsToHour(0));
  EXPECT_EQ(log.Count(TimeManager::kWarning3), 1);
}

TEST_F(TimeManagerTest, CurrentHourRoundsDown) {
  Start();
  for (auto [t, h] : {std::pair{0.5f, 0}, {23.99f, 23}, {20.0f, 20}}) {
    clock().timer = t;
    EXPECT_EQ(clock().GetCurrentHour(), h);
  }
}
