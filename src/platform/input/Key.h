#pragma once
// Keyboard keys by position (a US layout names them). Names are case-insensitive
// and match the control paths of bindings: "<Keyboard>/w", "<Keyboard>/1",
// "<Keyboard>/escape", "<Keyboard>/leftShift", "<Keyboard>/upArrow", "<Keyboard>/f11".
#include <optional>
#include <string_view>

namespace jm::platform {

enum class Key : int {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Escape, Enter, Space, Tab, Backspace,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "Escape", "O", "1", "LeftShift", ... ; "" for None.
std::string_view KeyName(Key key);
// Accepts any case ("escape", "ESCAPE", "o"); nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace jm::platform
