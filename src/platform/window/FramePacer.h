#pragma once
// Paces frames to a target rate against deadlines, so that the average rate
// holds even though each sleep overshoots a little. A frame that runs more than
// one period late restarts the schedule instead of rushing to catch up.
namespace jm::platform {

class FramePacer {
 public:
  // 0 or less: no pacing.
  void SetTargetFps(int fps);
  int targetFps() const { return fps_; }
  // Seconds to wait after a frame that ended at `now` (steady-clock seconds).
  double DelayAfterFrame(double now);
  // Sleeps for DelayAfterFrame(the steady clock now).
  void Wait();

 private:
  int fps_ = 0;
  double next_ = -1;
};

}  // namespace jm::platform
