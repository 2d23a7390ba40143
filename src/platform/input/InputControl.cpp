/*
 * Turns a control path into the record that tells which device value a binding reads. Parse splits
 * the path into device and control, lower-cases both, and goes to the key table or to that
 * device's parser. The parsers fill in the InputControl they are given and return false for a name
 * they don't know, from which Parse builds the error text. A half-filled control never gets out,
 * since a failure returns nothing.
 */
#include "platform/input/InputControl.h"

#include <array>
#include <cctype>

#include <fmt/format.h>

namespace jm::platform {

namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, so a char above 127 has to pass through unsigned
  // char first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Splits "/x" style suffixes of 2D controls.
bool ApplyAxis(InputControl& c, std::string_view suffix) {
  // No suffix leaves axis at -1, so the binding reads both parts.
  if (suffix.empty()) return true;
  if (suffix == "/x") c.axis = 0;
  else if (suffix == "/y") c.axis = 1;
  else if (suffix == "/up" && c.kind == ControlKind::MouseScroll) c.axis = 1, c.positiveOnly = true;
  else if (suffix == "/down" && c.kind == ControlKind::MouseScroll) c.axis = 1, c.sign = -1, c.positiveOnly = true;
  else return false;
  return true;
}

bool ParseMouse(InputControl& c, std::string_view control) {
  static constexpr std::array<std::string_view, 3> kButtons = {"leftbutton", "rightbutton", "middlebutton"};
  for (int i = 0; i < 3; ++i)
    if (control == kButtons[i]) {
      c.kind = ControlKind::MouseButton;
      c.mouseButton = i;
      return true;
    }
  for (auto [name, kind] : {std::pair{std::string_view("delta"), ControlKind::MouseDelta},
                            std::pair{std::string_view("scroll"), ControlKind::MouseScroll}}) {
    // The prefix match leaves the suffix for ApplyAxis: "scroll/down" gives "/down", hence axis 1,
    // sign -1 and positiveOnly.
    if (control.substr(0, name.size()) != name) continue;
    c.kind = kind;
    return ApplyAxis(c, control.substr(name.size()));
  }
  return false;
}

bool ParseTouch(InputControl& c, std::string_view control) {
  constexpr std::string_view kPrimary = "primarytouch/";
  if (control == "lookdelta") return c.kind = ControlKind::Virtual, true;  // the look area's drag
  if (control.substr(0, kPrimary.size()) != kPrimary) return false;
  const std::string_view rest = control.substr(kPrimary.size());
  if (rest == "press") c.kind = ControlKind::TouchPress;
  else if (rest == "position") c.kind = ControlKind::TouchPosition;
  else if (rest.substr(0, 5) == "delta") return c.kind = ControlKind::TouchDelta, ApplyAxis(c, rest.substr(5));
  else return false;
  return true;
}

bool ParseGamepad(InputControl& c, std::string_view control) {
  static constexpr std::array<std::string_view, 10> kControls = {
      "leftstick", "rightstick", "buttonsouth", "buttoneast", "buttonwest", "buttonnorth",
      "start", "select", "leftshoulder", "rightshoulder"};
  for (auto name : kControls)
    if (control == name) {
      // Gamepad controls share one kind, so the path set in Parse is what tells them apart later.
      c.kind = ControlKind::Virtual;
      return true;
    }
  return false;
}
}  // namespace

std::optional<InputControl> InputControl::Parse(std::string_view path, std::string& error) {
  const auto close = path.find(">/");
  // At least one character must follow ">/". In "<Keyboard>/e" that mark is at 9, so the device is
  // the 8 characters from 1 and the key starts at 11. The leading '<' also keeps close at 1 or
  // more, so close - 1 can't wrap.
  if (path.empty() || path[0] != '<' || close == std::string_view::npos || close + 2 >= path.size()) {
    error = fmt::format("'{}' is not a control path like <Keyboard>/e", path);
    return std::nullopt;
  }
  const std::string device = Lower(path.substr(1, close - 1));
  const std::string_view rawControl = path.substr(close + 2);
  const std::string control = Lower(rawControl);
  InputControl c;
  c.path = fmt::format("<{}>/{}", device, control);
  bool ok = false;
  if (device == "keyboard") {
    // KeyFromName ignores case itself, so the raw text serves here and the error shows the name as
    // typed.
    if (auto key = KeyFromName(rawControl)) {
      c.kind = ControlKind::Key;
      c.key = *key;
      ok = true;
    } else {
      error = fmt::format("unknown key '{}' in '{}'", rawControl, path);
      return std::nullopt;
    }
  } else if (device == "mouse") {
    ok = ParseMouse(c, control);
  } else if (device == "touchscreen") {
    ok = ParseTouch(c, control);
  } else if (device == "gamepad") {
    ok = ParseGamepad(c, control);
  } else {
    error = fmt::format("unknown device '<{}>' in '{}'", path.substr(1, close - 1), path);
    return std::nullopt;
  }
  if (!ok) {
    error = fmt::format("unknown control '{}' in '{}'", rawControl, path);
    return std::nullopt;
  }
  return c;
}

}  // namespace jm::platform
