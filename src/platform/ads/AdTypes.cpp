/*
 * Translates ad test modes to names and back through one table, so both directions agree.
 */
#include "platform/ads/AdTypes.h"

#include <array>
#include <utility>

namespace jm::platform {

namespace {
constexpr std::array<std::pair<AdTestMode, const char*>, 8> kModes{{
    {AdTestMode::Fill, "fill"},
    {AdTestMode::Slow, "slow"},
    {AdTestMode::NoFill, "nofill"},
    {AdTestMode::LoadError, "loaderror"},
    {AdTestMode::ShowError, "showerror"},
    {AdTestMode::ClosedEarly, "closedearly"},
    {AdTestMode::DoubleReward, "doublereward"},
    {AdTestMode::Lost, "lost"},
}};
}  // namespace

// The match is exact, including case: "slow" gives Slow, while "Slow" gives nullopt.
std::optional<AdTestMode> ParseAdTestMode(std::string_view name) {
  for (const auto& [mode, text] : kModes)
    if (name == text) return mode;
  return std::nullopt;
}

const char* AdTestModeName(AdTestMode mode) {
  for (const auto& [m, text] : kModes)
    if (m == mode) return text;
  return "fill";
}

// Separate from kModes: a new mode must be added to both, and the table's size of 8 raised.
const char* AdTestModeNames() { return "fill, slow, nofill, loaderror, showerror, closedearly, doublereward, lost"; }

}  // namespace jm::platform
