#pragma once
// The look area: while a finger (or mouse button) presses it, the pointer's
// movement of each frame becomes the player's look delta (pixels, y up). On
// desktop, with the mouse captured by the window, the mouse's motion is the
// look delta directly.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandler.h"

namespace jm {

class TouchField : public platform::CloneableComponent<TouchField>, public platform::PointerHandler {
 public:
  TouchField() = default;

  platform::Fresh<platform::Vec2> pointerOld;
  platform::Fresh<bool> pressed = false;
  platform::Fresh<std::int32_t> pointerId = 0;

  bool TakesPress() const override { return true; }
  bool TakesDrag() const override { return true; }
  void OnPointerDown(const platform::UiPointerEvent& e) override;
  void OnPointerUp(const platform::UiPointerEvent& e) override;
  void OnPressCancelled() override { pressed = false; }
  void Tick(float dt) override;

  // Press and release by pointer id (the interface events call these).
  void Press(std::int32_t id);
  void Release() { pressed = false; }

 private:
  // The pointer's screen position in pixels, y up.
  platform::Vec2 PointerPosition() const;
  static platform::Vec2 MouseLook();
};

}  // namespace jm
