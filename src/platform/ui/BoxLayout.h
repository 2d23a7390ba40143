#pragma once
// Lines up the active children of its element one after another, top to
// bottom (vertical) or left to right (horizontal). Each child keeps its own
// size along the line; across it, it is stretched to the inner space or
// placed by the alignment. With fitContent the element's own size along the
// line grows to the children (the content of a scroll view).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/TextRun.h"

namespace jm::platform {

enum class LayoutAxis { Vertical, Horizontal };

struct Padding {
  float left = 0, top = 0, right = 0, bottom = 0;
};

class BoxLayout : public CloneableComponent<BoxLayout> {
 public:
  LayoutAxis axis = LayoutAxis::Vertical;
  Padding padding;
  float spacing = 0;
  TextAlign childAlignment = TextAlign::TopLeft;  // where the block sits when it is smaller
  bool stretchAcross = true;
  bool fitContent = false;
};

}  // namespace jm::platform
