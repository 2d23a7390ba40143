/*
 * Tests a reading against its range; with both bounds left at 0, only a reading of 0 passes.
 */
#include "shift/GameData.h"

namespace jm {

bool GameData::IsNormalTemperature(float degrees) const {
  return degrees >= static_cast<float>(minTemperature) && degrees <= static_cast<float>(maxTemperature);
}

bool GameData::IsNormalPulse(std::int32_t bpm) const { return bpm >= minPulse && bpm <= maxPulse; }

}  // namespace jm
