#pragma once
// Makes a lamp on the same object live: a faint shimmer around its set
// intensity and, for a tube going bad, a rare quick stutter. Driven by its own
// seed and the game clock, so a run repeats exactly and draws nothing from the
// shared random generator.
#include <cstdint>

#include "platform/core/Component.h"

namespace jm {

class LampFlicker : public platform::CloneableComponent<LampFlicker> {
 public:
  float shimmer = 0.04f;     // at most this fraction below the set intensity
  float shimmerRate = 9;     // changes per second
  float stutterChance = 0;   // per second, of a stutter
  float stutterDepth = 0.6f;  // how far a stutter drops the light
  std::uint64_t seed = 1;
  // The lamp's set intensity; taken from the light on its first frame when
  // left below 0. Whatever dims the lamp for good sets this.
  float baseIntensity = -1;

  void OnFirstFrame() override;
  void Tick(float dt) override;
  // The fraction of the set intensity at game time `t` (0..1].
  float FactorAt(double t) const;

 private:
  double time_ = 0;
};

}  // namespace jm
