#pragma once
// Which interaction state the player is in (a 32-bit value, as authored).
#include <cstdint>

namespace jm {

enum class PlayerState : std::int32_t { HoldItemState = 0, NotHoldItemState = 1, FacingNPCState = 2 };

}  // namespace jm
