#pragma once
// A region (the right half of the screen) where a drag turns into a look
// delta in window points, x right and y down: summed until taken, and sent to
// the control sink under controlPath as it comes.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/ui/PointerHandler.h"

namespace jm::platform {

class LookArea : public CloneableComponent<LookArea>, public PointerHandler {
 public:
  LookArea() = default;
  LookArea(const LookArea& o) : CloneableComponent(o), PointerHandler(o), controlPath(o.controlPath) {}

  std::string controlPath = "<Touchscreen>/lookDelta";
  // The delta summed since the last call, then reset.
  Vec2 TakeDelta() {
    const Vec2 d = pending_;
    pending_ = {0, 0};
    return d;
  }
  bool dragging() const { return dragging_; }
  Signal<Vec2> onLook;

  bool TakesPress() const override { return true; }
  bool TakesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { dragging_ = true; }
  void OnPointerUp(const PointerEvent&) override { dragging_ = false; }
  void OnPressCancelled() override { dragging_ = false; }
  void OnDrag(const PointerEvent& e) override;

 private:
  Vec2 pending_{0, 0};
  bool dragging_ = false;
};

}  // namespace jm::platform
