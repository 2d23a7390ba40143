#pragma once
// A clip: a function of normalised time (0..1 over `duration` seconds) to the
// local transforms of named parts, looping or holding its last pose, with an
// optional root velocity (local metres per second) for root motion.
#include <functional>
#include <string>

#include "platform/anim/Pose.h"

namespace jm::platform {

class AnimationClip {
 public:
  using Sampler = std::function<void(float normalizedTime, Pose& pose)>;

  AnimationClip(std::string name, float duration, bool loop, Sampler sampler, Vec3 rootVelocity = Vec3(0));

  const std::string& name() const { return name_; }
  float duration() const { return duration_; }
  bool loop() const { return loop_; }
  const Vec3& rootVelocity() const { return rootVelocity_; }
  // Samples at a normalised time that may run past 1 (wrapped or held).
  void Sample(float normalizedTime, Pose& pose) const;

 private:
  std::string name_;
  float duration_;
  bool loop_;
  Sampler sampler_;
  Vec3 rootVelocity_;
};

}  // namespace jm::platform
