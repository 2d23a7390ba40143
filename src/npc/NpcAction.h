#pragma once
// The player's verdict: send the visitor away, into the ruqyah room, or to the graveyard.
#include <cstdint>
#include <string_view>

namespace jm {

enum class NpcAction : std::int32_t { Quit = 0, Ruqyah = 1, Grave = 2 };

std::string_view ToString(NpcAction action);

}  // namespace jm
