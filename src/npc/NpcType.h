#pragma once
// What a visitor really is: the answer the player has to find.
#include <cstdint>
#include <string_view>

namespace jm {

enum class NpcType : std::int32_t { Normal = 0, Possesed = 1, Suspicius = 2, Ghost = 3 };
inline constexpr int kNpcTypeCount = 4;

// The member name, for diagnostic lines ("Normal", "Possesed", ...); the number for others.
std::string_view ToString(NpcType type);

}  // namespace jm
