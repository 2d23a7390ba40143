#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/window/FramePacer.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/WindowService.h"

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

namespace {

// A desktop window as far as pacing cares: windowed, with no display behind it.
class DesktopLikeWindow : public jm::platform::HeadlessWindow {
 public:
  jm::platform::WindowMode mode() const override { return jm::platform::WindowMode::Windowed; }
};

}  // namespace

TEST(FramePacer, WindowedRunsPaceToTheTargetAndSlowlyWhileMinimised) {
  Engine engine;
  auto& service = engine.AddService<WindowService>(std::make_unique<DesktopLikeWindow>());
  auto& window = static_cast<DesktopLikeWindow&>(service.window());
  EXPECT_EQ(service.PacingFps(), 60);  // no vsync to wait on: the clock paces
  window.SetTargetFrameRate(240);
  EXPECT_EQ(service.PacingFps(), 240);
  window.SimulateMinimized(true);
  EXPECT_EQ(service.PacingFps(), WindowService::kMinimizedFps);

  Engine headless;
  auto& other = headless.AddService<WindowService>(std::make_unique<HeadlessWindow>());
  other.window().SetTargetFrameRate(240);
  EXPECT_EQ(other.PacingFps(), 0);  // headless runs go as fast as they can
}
