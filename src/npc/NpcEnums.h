#pragma once
// The visitor enumerations (32-bit values, as saved and authored).
#include <cstdint>
#include <string_view>

namespace jm {

enum class NpcType : std::int32_t { Normal = 0, Possesed = 1, Suspicius = 2, Ghost = 3 };
enum class NpcGender : std::int32_t { Man = 0, Woman = 1 };
enum class NpcState : std::int32_t { Start = 0, Waiting = 1, Quit = 2 };
enum class NpcAction : std::int32_t { Quit = 0, Ruqyah = 1, Grave = 2 };

inline constexpr int kNpcTypeCount = 4;
inline constexpr int kNpcGenderCount = 2;

// Every value other than Man counts as a woman wherever gender chooses something.
constexpr bool IsMan(NpcGender g) { return g == NpcGender::Man; }

// Member names for diagnostic lines ("Possesed", "Ruqyah", ...).
std::string_view ToString(NpcType type);
std::string_view ToString(NpcAction action);
std::string_view ToString(NpcState state);

}  // namespace jm
