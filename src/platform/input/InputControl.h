#pragma once
// One control a binding reads, parsed from a control path:
//   "<Keyboard>/KEY"                 a key (see Key.h)
//   "<Mouse>/leftButton" | "rightButton" | "middleButton"
//   "<Mouse>/delta" ("/x", "/y")     motion this frame in pixels, y up
//   "<Mouse>/scroll" ("/x", "/y", "/up", "/down")  wheel notches this frame
//   "<Touchscreen>/primaryTouch/press" | ".../position" | ".../delta"
//   "<Touchscreen>/lookDelta"        the look area's drag (set by the interface)
//   "<Gamepad>/leftStick", "rightStick", "buttonSouth", ... (driven by on-screen controls)
// Device and control names are case-insensitive.
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/Key.h"

namespace jm::platform {

enum class ControlKind { Key, MouseButton, MouseDelta, MouseScroll, TouchPress, TouchPosition, TouchDelta, Virtual };

struct InputControl {
  ControlKind kind = ControlKind::Key;
  Key key = Key::None;
  int mouseButton = 0;  // 0 left, 1 right, 2 middle
  // Which part of a 2D control: -1 both, 0 x, 1 y; "up"/"down" of the wheel are y with a sign.
  int axis = -1;
  float sign = 1;
  bool positiveOnly = false;  // the wheel's "up" and "down": notches one way only
  std::string path;  // the normalised path (lower case); virtual controls are looked up by it

  bool IsButton() const { return kind == ControlKind::Key || kind == ControlKind::MouseButton || kind == ControlKind::TouchPress; }

  // Parses a path; on failure returns nothing and sets error to a one-line reason.
  static std::optional<InputControl> Parse(std::string_view path, std::string& error);
};

}  // namespace jm::platform
