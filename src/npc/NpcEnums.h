#pragma once
// The visitor enumerations (32-bit values, as saved and authored).
#include <cstdint>

namespace jm {

enum class NpcType : std::int32_t { Normal = 0, Possesed = 1, Suspicius = 2, Ghost = 3 };
enum class NpcGender : std::int32_t { Man = 0, Woman = 1 };
enum class NpcState : std::int32_t { Start = 0, Waiting = 1, Quit = 2 };
enum class NpcAction : std::int32_t { Quit = 0, Ruqyah = 1, Grave = 2 };

}  // namespace jm
