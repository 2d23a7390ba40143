#pragma once
// A press, release or move of a pointer, for the interface toolkit. Positions are
// window coordinates, origin top-left, y down. Pointer ids: a finger's id from 0
// for touches; -1, -2, -3 for the left, right and middle mouse buttons (moves of
// the mouse use -1).
#include "platform/core/Math.h"

namespace jm::platform {

enum class PointerPhase { Down, Up, Move };

struct InputPointerEvent {
  PointerPhase type = PointerPhase::Move;
  int pointerId = -1;
  Vec2 position{0, 0};
};

inline constexpr int MousePointerId(int button) { return -1 - button; }

}  // namespace jm::platform
