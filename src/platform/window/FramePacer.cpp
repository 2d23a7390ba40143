/*
 * Gives each frame a deadline one period after the last one and sleeps for what remains.
 */
#include "platform/window/FramePacer.h"

#include <chrono>
#include <thread>

namespace jm::platform {

void FramePacer::SetTargetFps(int fps) {
  const int clamped = fps > 0 ? fps : 0;
  // A new rate drops the old deadline; setting the same rate again keeps the schedule.
  if (clamped != fps_) next_ = -1;
  fps_ = clamped;
}

double FramePacer::DelayAfterFrame(double now) {
  if (fps_ <= 0) return 0;
  const double period = 1.0 / fps_;
  next_ = next_ < 0 ? now + period : next_ + period;
  const double delay = next_ - now;
  // At 50 fps a frame 0.01 s late keeps its deadline, while one 0.03 s late restarts.
  if (delay < -period) {
    next_ = now;  // far behind (a stall): start again from here
    return 0;
  }
  return delay > 0 ? delay : 0;
}

void FramePacer::Wait() {
  const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  const double delay = DelayAfterFrame(now);
  if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
}

}  // namespace jm::platform
