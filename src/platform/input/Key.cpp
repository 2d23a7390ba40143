/*
 * Maps keys to names and back through one table indexed by the Key value. KeyName reads it
 * directly; KeyFromName searches it without regard to case, then tries a few other spellings.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace jm::platform {

namespace {
// The order must follow the Key enum exactly, since the index is the key: Key::A is 1 and gives
// "A". A missing name would still compile, shifting the later keys and leaving an empty string at
// the end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Escape", "Enter", "Space", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

std::string_view KeyName(Key key) {
  const int i = static_cast<int>(key);
  // Count and other values outside the table give an empty view.
  return i >= 0 && i < kKeyCount ? kNames[i] : std::string_view{};
}

std::optional<Key> KeyFromName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // Starts at 1 to skip the empty name of Key::None.
  for (int i = 1; i < kKeyCount; ++i)
    if (SameIgnoringCase(name, kNames[i])) return static_cast<Key>(i);
  // Common spellings of the same keys.
  if (SameIgnoringCase(name, "esc")) return Key::Escape;
  if (SameIgnoringCase(name, "return")) return Key::Enter;
  if (SameIgnoringCase(name, "shift")) return Key::LeftShift;
  if (SameIgnoringCase(name, "up")) return Key::UpArrow;
  if (SameIgnoringCase(name, "down")) return Key::DownArrow;
  if (SameIgnoringCase(name, "left")) return Key::LeftArrow;
  if (SameIgnoringCase(name, "right")) return Key::RightArrow;
  return std::nullopt;
}

}  // namespace jm::platform
