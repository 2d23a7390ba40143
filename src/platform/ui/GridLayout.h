#pragma once
// Places the active children of its element in cells of one size, row by row.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/BoxLayout.h"

namespace jm::platform {

class GridLayout : public CloneableComponent<GridLayout> {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Padding padding;
  int columns = 0;  // 0: as many as fit the width
  bool fitContent = false;  // the element's height grows to the rows
};

}  // namespace jm::platform
