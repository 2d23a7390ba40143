#pragma once
// The one shared random generator (xoshiro256**). Unseeded play seeds it from the
// clock; tests and --seed seed it so that runs repeat bit for bit on any platform
// (no std:: distributions, whose results differ between standard libraries).
#include <array>
#include <cstdint>

namespace jm::platform {

class Random {
 public:
  static Random& Shared();

  explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(std::uint64_t seed);
  void SeedFromClock();

  std::uint64_t NextU64();
  // Uniform integer in [min, max - 1]; min when max <= min.
  int Range(int min, int max);
  // Uniform float in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform float in [0, 1], both ends included.
  float Value();
  // Two generators with the same state draw the same numbers from here on.
  std::array<std::uint64_t, 4> State() const { return {s_[0], s_[1], s_[2], s_[3]}; }

 private:
  std::uint64_t s_[4];
};

}  // namespace jm::platform
