#pragma once
// A viewport that clips its children and scrolls a content rectangle by drag.
// The content is laid out as usual (anchor it to the top), then moved by the
// scroll offset, which is kept inside the content's overflow.
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/Object.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/PointerHandler.h"

namespace jm::platform {

class ScrollView : public CloneableComponent<ScrollView>, public PointerHandler, public ClonedHook {
 public:
  Ref<LayoutRect> content;
  bool vertical = true;
  bool horizontal = false;
  Vec2 offset{0, 0};  // canvas units scrolled (content moves up/left by this)

  // A copied template points at its own copies of these.
  void OnCloned(const CloneMap& map) override {
    content = map.Map(content.get());
  }

  bool TakesDrag() const override { return true; }
  void OnDrag(const UiPointerEvent& e) override {
    if (vertical) offset.y -= e.delta.y;
    if (horizontal) offset.x -= e.delta.x;
  }
};

}  // namespace jm::platform
