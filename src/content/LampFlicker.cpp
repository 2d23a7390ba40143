#include "content/LampFlicker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"

namespace jm {

namespace {

// A value in [0, 1) for (seed, n): the same on every machine.
float Hash01(std::uint64_t seed, std::int64_t n) {
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(n) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// Smooth noise in [0, 1) along x.
float Noise(std::uint64_t seed, double x) {
  const double cell = std::floor(x);
  const float f = static_cast<float>(x - cell), s = f * f * (3 - 2 * f);
  const auto i = static_cast<std::int64_t>(cell);
  return Hash01(seed, i) + (Hash01(seed, i + 1) - Hash01(seed, i)) * s;
}

}  // namespace

void LampFlicker::OnFirstFrame() {
  if (baseIntensity >= 0) return;
  if (const auto* light = object().GetComponent<platform::Light>()) baseIntensity = light->intensity;
}

float LampFlicker::FactorAt(double t) const {
  float factor = 1 - std::clamp(shimmer, 0.0f, 1.0f) * Noise(seed, t * shimmerRate);
  if (stutterChance > 0) {
    // A stutter starts in a given second with stutterChance; for its first
    // fifth of a second the tube cuts out and back at 30 Hz.
    const double second = std::floor(t);
    const double into = t - second;
    if (into < 0.2 && Hash01(seed ^ 0x5DEECE66Dull, static_cast<std::int64_t>(second)) < stutterChance &&
        static_cast<std::int64_t>(into * 30) % 2 == 0)
      factor *= 1 - std::clamp(stutterDepth, 0.0f, 1.0f);
  }
  return factor;
}

void LampFlicker::Tick(float dt) {
  auto* light = object().GetComponent<platform::Light>();
  if (!light || baseIntensity < 0) return;
  time_ += dt;
  light->intensity = baseIntensity * FactorAt(time_);
}

}  // namespace jm
