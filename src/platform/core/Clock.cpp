#include "platform/core/Clock.h"

namespace jm::platform {

void Clock::Advance(double realDt) {
  if (!(realDt >= 0)) realDt = 0;  // NaN and negatives freeze rather than rewind
  unscaledDt_ = realDt;
  dt_ = realDt * timeScale_;
  time_ += dt_;
  unscaledTime_ += realDt;
  accumulator_ += dt_;
  ++frame_;
  stepsThisFrame_ = 0;
}

bool Clock::ConsumeFixedStep() {
  if (accumulator_ + 1e-9 < fixedDt_) return false;
  if (stepsThisFrame_ >= kMaxFixedStepsPerFrame) {
    // A long stall would otherwise snowball into ever more steps per frame.
    accumulator_ = 0;
    return false;
  }
  accumulator_ -= fixedDt_;
  if (accumulator_ < 0) accumulator_ = 0;
  fixedTime_ += fixedDt_;
  ++stepsThisFrame_;
  return true;
}

namespace {
Clock* g_clock = nullptr;
Clock& Current() {
  static Clock fallback;  // lets code run outside an engine (plain unit tests)
  return g_clock ? *g_clock : fallback;
}
}  // namespace

void Time::SetClock(Clock* clock) { g_clock = clock; }
Clock* Time::clock() { return &Current(); }
double Time::time() { return Current().time(); }
double Time::unscaledTime() { return Current().unscaledTime(); }
float Time::deltaTime() { return static_cast<float>(Current().deltaTime()); }
float Time::unscaledDeltaTime() { return static_cast<float>(Current().unscaledDeltaTime()); }
float Time::fixedDeltaTime() { return static_cast<float>(Current().fixedDeltaTime()); }
double Time::timeScale() { return Current().timeScale(); }
void Time::SetTimeScale(double scale) { Current().SetTimeScale(scale); }
std::uint64_t Time::frameCount() { return Current().frame(); }

}  // namespace jm::platform
