/*
 * Draws numbers from four 64-bit state words, which Seed fills by running SplitMix over a single
 * seed. Both Range overloads and Value build on NextU64, so each draw moves the same sequence on.
 */
#include "platform/core/Random.h"

#include <chrono>

namespace jm::platform {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random& Random::Shared() {
  static Random shared;
  return shared;
}

void Random::Seed(std::uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}

void Random::SeedFromClock() {
  Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
       static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

std::uint64_t Random::NextU64() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  // Taken before s_[1] changes below; the order of these steps fixes the sequence.
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  // An empty range returns without drawing, so the state stays as it was.
  if (max <= min) return min;
  // Widened first, because max - min can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection keeps the draw exactly uniform.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t x;
  // The limit is a multiple of span: for span 10 it ends in 1610, and the few larger values are
  // redrawn.
  do x = NextU64();
  while (x >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(x % span));
}

float Random::Value() {
  constexpr std::uint32_t kMax = (1u << 24) - 1;
  // The top 24 bits fit a float exactly, and dividing by the largest of them lets the result reach
  // 1.
  return static_cast<float>(static_cast<std::uint32_t>(NextU64() >> 40)) / static_cast<float>(kMax);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace jm::platform
