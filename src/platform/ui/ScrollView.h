#pragma once
// A viewport that clips its children and scrolls a content rectangle by drag.
// The content is laid out as usual (anchor it to the top), then moved by the
// scroll offset, which is kept inside the content's overflow.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/PointerHandler.h"

namespace jm::platform {

class ScrollView : public CloneableComponent<ScrollView>, public PointerHandler {
 public:
  ScrollView() = default;
  ScrollView(const ScrollView& o)
      : CloneableComponent(o), PointerHandler(o), content(o.content), vertical(o.vertical),
        horizontal(o.horizontal), offset(o.offset) {}

  Ref<LayoutRect> content;
  bool vertical = true;
  bool horizontal = false;
  Vec2 offset{0, 0};  // canvas units scrolled (content moves up/left by this)

  bool TakesDrag() const override { return true; }
  void OnDrag(const PointerEvent& e) override {
    if (vertical) offset.y -= e.delta.y;
    if (horizontal) offset.x -= e.delta.x;
  }
};

}  // namespace jm::platform
