#pragma once
// A region (the right half of the screen) where a drag turns into a look
// delta in window points, x right and y down: summed until taken, and handed
// to the UI service, which drives the input action (y up, as mouse motion)
// with each frame's sum.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/ui/PointerHandler.h"

namespace jm::platform {

class LookArea : public CloneableComponent<LookArea>, public PointerHandler {
 public:
  std::string action = "Look";
  float sensitivity = 1;
  // The delta summed since the last call, then reset.
  Vec2 TakeDelta() {
    const Vec2 d = pending_;
    pending_ = {0, 0};
    return d;
  }
  bool dragging() const { return dragging_; }
  Signal<Vec2> onLook;  // a copy starts with no listeners (they belong to the original's owner)

  bool TakesPress() const override { return true; }
  bool TakesDrag() const override { return true; }
  void OnPointerDown(const UiPointerEvent&) override { dragging_ = true; }
  void OnPointerUp(const UiPointerEvent&) override { dragging_ = false; }
  void OnPressCancelled() override { dragging_ = false; }
  void OnDrag(const UiPointerEvent& e) override;

 private:
  // The drag under way: a copy starts with none.
  Fresh<Vec2> pending_{Vec2(0, 0)};
  Fresh<bool> dragging_ = false;
};

}  // namespace jm::platform
