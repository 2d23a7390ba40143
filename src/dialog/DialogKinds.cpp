/*
 * Translates between the words of the dialog files and the enums for gender, type and line kind.
 * One table per enum serves both directions, so a word that parses also prints back the same.
 */
#include "dialog/DialogKinds.h"

#include <array>
#include <cassert>
#include <utility>

namespace jm {
namespace {

// An enum value added without a row here can't be parsed and prints as "?".
constexpr std::array<std::pair<std::string_view, VoiceGender>, 2> kGenders{{
    {"man", VoiceGender::Man}, {"woman", VoiceGender::Woman}}};
constexpr std::array<std::pair<std::string_view, VoiceType>, 4> kTypes{{
    {"normal", VoiceType::Normal}, {"possessed", VoiceType::Possesed},
    {"suspicious", VoiceType::Suspicius}, {"ghost", VoiceType::Ghost}}};
constexpr std::array<std::pair<std::string_view, LineKind>, 7> kKinds{{
    {"arrival", LineKind::Arrival}, {"answer", LineKind::Answer}, {"verdictQuit", LineKind::VerdictQuit},
    {"verdictRuqyah", LineKind::VerdictRuqyah}, {"verdictGrave", LineKind::VerdictGrave},
    {"waterHurt", LineKind::WaterHurt}, {"waterAngry", LineKind::WaterAngry}}};

// The match is exact, case included: "ghost" parses, while "Ghost" or an empty word gives nullopt,
// which leaves the caller to reject the entry.
template <typename Table>
auto Parse(const Table& table, std::string_view word) -> std::optional<typename Table::value_type::second_type> {
  for (const auto& [name, value] : table)
    if (name == word) return value;
  return std::nullopt;
}

template <typename Table, typename Value>
std::string_view Name(const Table& table, Value value) {
  for (const auto& [name, v] : table)
    if (v == value) return name;
  return "?";
}

}  // namespace

std::optional<VoiceGender> ParseVoiceGender(std::string_view word) { return Parse(kGenders, word); }
std::optional<VoiceType> ParseVoiceType(std::string_view word) { return Parse(kTypes, word); }
std::optional<LineKind> ParseLineKind(std::string_view word) { return Parse(kKinds, word); }
std::string_view ToString(VoiceGender gender) { return Name(kGenders, gender); }
std::string_view ToString(VoiceType type) { return Name(kTypes, type); }
std::string_view ToString(LineKind kind) { return Name(kKinds, kind); }

VoiceGender VoiceGenderFromValue(int npcGender) { return npcGender == 0 ? VoiceGender::Man : VoiceGender::Woman; }

// The switch has no default, so compilers can warn when a new verdict lacks a case. A value
// outside the enum stops at the assert in debug builds and counts as Quit where asserts are off.
LineKind VerdictLineKind(VoiceVerdict verdict) {
  switch (verdict) {
    case VoiceVerdict::Quit: return LineKind::VerdictQuit;
    case VoiceVerdict::Ruqyah: return LineKind::VerdictRuqyah;
    case VoiceVerdict::Grave: return LineKind::VerdictGrave;
  }
  assert(false && "verdict outside Quit, Ruqyah, Grave");
  return LineKind::VerdictQuit;
}

}  // namespace jm
