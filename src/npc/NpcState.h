#pragma once
// Where a visitor is in its visit: walking in, waiting at the counter, leaving.
#include <cstdint>

namespace jm {

enum class NpcState : std::int32_t { Start = 0, Waiting = 1, Quit = 2 };

}  // namespace jm
