#pragma once
// The bounds of normal readings for the measuring tools, each pair inclusive.
// Designer-set (data/shift.json); no defaults of its own.
#include <cstdint>

#include "platform/core/Component.h"

namespace jm {

class GameData : public platform::Component {
 public:
  std::int32_t minTemperature = 0;  // degrees
  std::int32_t maxTemperature = 0;
  std::int32_t minPulse = 0;  // beats per minute
  std::int32_t maxPulse = 0;

  bool IsNormalTemperature(float degrees) const;
  bool IsNormalPulse(std::int32_t bpm) const;
};

}  // namespace jm
