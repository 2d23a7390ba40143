#pragma once
// A visitor's gender: picks names, voices and the visitor template.
#include <cstdint>

namespace jm {

enum class NpcGender : std::int32_t { Man = 0, Woman = 1 };
inline constexpr int kNpcGenderCount = 2;

// Every value other than Man counts as a woman wherever gender chooses something.
constexpr bool IsMan(NpcGender g) { return g == NpcGender::Man; }

}  // namespace jm
