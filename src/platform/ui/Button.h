#pragma once
// A pressable element. Its looks tint the Image on the same scene object
// (normal, pressed, disabled); a click raises onClick.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Signal.h"
#include "platform/ui/PointerHandler.h"

namespace jm::platform {

class Button : public CloneableComponent<Button>, public PointerHandler {
 public:
  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Signal<> onClick;  // a copy starts with no click handlers: they belong to the original's owner

  bool pressed() const { return pressed_; }
  // The tint for the given effective interactable state.
  Color Tint(bool effectiveInteractable) const {
    return !effectiveInteractable ? disabledColor : (pressed_ ? pressedColor : normalColor);
  }

  bool TakesPress() const override { return true; }
  bool IsInteractable() const override { return interactable; }
  void OnPointerDown(const UiPointerEvent&) override { pressed_ = true; }
  void OnPointerUp(const UiPointerEvent&) override { pressed_ = false; }
  void OnPointerClick(const UiPointerEvent&) override { onClick.Raise(); }
  void OnPressCancelled() override { pressed_ = false; }

 private:
  Fresh<bool> pressed_ = false;
};

}  // namespace jm::platform
