#pragma once
#include "platform/core/Math.h"
#include "platform/ui/LayoutRect.h"

namespace jm::platform {

class UiService;

inline constexpr int kMousePointer = -1;  // touches are 0, 1, 2, ...

// What an interface element is told about a pointer. Positions are in the
// element's canvas units (y down); `rect` is the element's rectangle there.
struct UiPointerEvent {
  int pointerId = kMousePointer;
  Vec2 position{0, 0};
  Vec2 delta{0, 0};        // since the last event of this pointer, canvas units
  Vec2 screenDelta{0, 0};  // the same in window points
  Vec2 pressPosition{0, 0};
  UiRect rect;
  UiService* service = nullptr;
};

}  // namespace jm::platform
