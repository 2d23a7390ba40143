/*
 * Wraps a sampler function and cleans up the time and settings passed to it.
 */
#include "platform/anim/AnimationClip.h"

#include <cmath>

#include "platform/core/Log.h"

namespace jm::platform {

AnimationClip::AnimationClip(std::string name, float duration, bool loop, Sampler sampler, Vec3 rootVelocity)
    : name_(std::move(name)), duration_(duration), loop_(loop), sampler_(std::move(sampler)),
      rootVelocity_(IsFinite(rootVelocity) ? rootVelocity : Vec3(0)) {
  // Animator divides by the duration, so it must be finite and above zero.
  if (!std::isfinite(duration_) || duration_ <= 0) {
    Log::Warning("Animation clip '{}': duration {} must be positive; using 1 s", name_, duration);
    duration_ = 1;
  }
}

void AnimationClip::Sample(float t, Pose& pose) const {
  if (!sampler_) return;
  if (!std::isfinite(t) || t < 0) t = 0;
  // A time of 2.25 becomes 0.25 in a looping clip and 1 in a held one.
  t = loop_ ? t - std::floor(t) : std::min(t, 1.0f);
  sampler_(t, pose);
}

}  // namespace jm::platform
