#pragma once
// One line of a scripted input file (see ScriptedInput.h for the format).
#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/input/Key.h"
#include "platform/input/InputPointerEvent.h"

namespace jm::platform {

enum class ScriptVerb { Press, Release, Axis, Look, Pointer, Click, Key, Locate };

struct ScriptCommand {
  std::uint64_t frame = 0;
  ScriptVerb verb = ScriptVerb::Press;
  std::string name;  // action (press, release, axis) or scene object (click, locate)
  Vec2 value{0, 0};  // axis value, look delta in pixels (y down), pointer position
  PointerPhase pointer = PointerPhase::Move;
  Key key = Key::None;
  bool down = false;  // key
  int line = 0;       // in the file, from 1
};

}  // namespace jm::platform
