#pragma once
// The kind of a fixture of the house: it decides the panel the fixture opens.
#include <cstdint>

namespace jm {

enum class InteractItem : std::int32_t { Sleep = 0, Shop = 1, BoardAnomaly = 2, BoardWarning = 3, ComingSoon = 4, RewardAd = 5 };

}  // namespace jm
