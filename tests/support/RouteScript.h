#pragma once
// A walk of the real player written as a scripted input file: turn toward the
// next point, walk there at the keyboard's walking deflection, stop.
#include <cmath>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "platform/core/Math.h"

namespace jm::test {

constexpr float kWalk = 3;          // metres per second at the keyboard's walking deflection
constexpr float kSensitivity = 0.2f;  // degrees per pixel: the settings' default of 2 tenths

class RouteScript {
 public:
  // Frames count from `startFrame`, the game frame the script begins on.
  RouteScript(platform::Vec3 from, float yaw, std::uint64_t startFrame = 10) : at_(from), yaw_(yaw), frame_(startFrame) {}
  void WalkTo(platform::Vec3 to) {
    const platform::Vec3 d = to - at_;
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    float turn = std::fmod(yaw - yaw_ + 540.0f, 360.0f) - 180.0f;
    lines_ += fmt::format("{} look {:.3f} 0\n", frame_, turn / kSensitivity);
    frame_ += 2;
    const int frames = static_cast<int>(std::lround(glm::length(platform::Vec2(d.x, d.z)) / kWalk * 60));
    lines_ += fmt::format("{} axis Move 0 0.9\n{} axis Move 0 0\n", frame_, frame_ + frames);
    frame_ += frames + 2;
    yaw_ = yaw;
    at_ = to;
  }
  const std::string& text() const { return lines_; }
  std::uint64_t endFrame() const { return frame_; }

 private:
  platform::Vec3 at_;
  float yaw_;
  std::string lines_;
  std::uint64_t frame_;
};

}  // namespace jm::test
