#pragma once
// The engine's clocks, kept in double precision: scaled game time, unscaled real
// time, and the fixed physics step fed by an accumulator of scaled time.
#include <cstdint>

namespace jm::platform {

class Clock {
 public:
  static constexpr double kDefaultFixedDt = 1.0 / 60.0;
  static constexpr int kMaxFixedStepsPerFrame = 8;

  // Starts a frame that lasts realDt seconds of real time.
  void Advance(double realDt);
  // True while another fixed step is due this frame (and consumes it).
  bool ConsumeFixedStep();
  void SetInFixedStep(bool inside) { inFixedStep_ = inside; }

  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  // Inside a physics tick the delta is the fixed step, as physics code expects.
  double deltaTime() const { return inFixedStep_ ? fixedDt_ : dt_; }
  double unscaledDeltaTime() const { return unscaledDt_; }
  double fixedDeltaTime() const { return fixedDt_; }
  double fixedTime() const { return fixedTime_; }
  double timeScale() const { return timeScale_; }
  std::uint64_t frame() const { return frame_; }

  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTime(double dt) { fixedDt_ = dt > 0 ? dt : kDefaultFixedDt; }

 private:
  double time_ = 0, unscaledTime_ = 0, dt_ = 0, unscaledDt_ = 0;
  double fixedDt_ = kDefaultFixedDt, fixedTime_ = 0, accumulator_ = 0;
  double timeScale_ = 1;
  std::uint64_t frame_ = 0;
  int stepsThisFrame_ = 0;
  bool inFixedStep_ = false;
};

// Game-facing view of the running engine's clock.
class Time {
 public:
  static void SetClock(Clock* clock);
  static Clock* clock();
  static double time();
  static double unscaledTime();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static double timeScale();
  static void SetTimeScale(double scale);
  static std::uint64_t frameCount();
};

}  // namespace jm::platform
