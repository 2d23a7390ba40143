#pragma once
// One finger on the screen. Positions are window coordinates, origin top-left, y down.
#include "platform/core/Math.h"

namespace jm::platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;  // small id from 0, the lowest free one when the finger went down
  Vec2 position{0, 0};
  Vec2 delta{0, 0};  // movement this frame, y down
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace jm::platform
