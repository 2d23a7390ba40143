#pragma once
// The well that holds the holy-water stock.
#include <cstdint>

#include "platform/core/Component.h"

namespace jm {

class RefillAirSumur : public platform::Component {
 public:
  std::int32_t maxAirSumur = 20;  // capacity; designer-set
  std::int32_t currentAirSumur = 0;

  void SetWater(std::int32_t amount);
};

}  // namespace jm
