#pragma once
// The holy-water stock the game keeps and saves: what it holds and what it can
// hold. The well in the yard is one (items/RefillAirSumur), which also shows
// it; every change goes through SetWater so that what shows it follows.
#include <cstdint>

#include "platform/core/Component.h"

namespace jm {

class WaterStock : public platform::Component {
 public:
  std::int32_t maxAirSumur = 20;  // capacity; designer-set
  std::int32_t currentAirSumur = 0;

  virtual void SetWater(std::int32_t amount) { currentAirSumur = amount; }
};

}  // namespace jm
