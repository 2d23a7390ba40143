#include "items/RefillAirSumur.h"

namespace jm {

void RefillAirSumur::SetWater(std::int32_t amount) { currentAirSumur = amount; }

}  // namespace jm
