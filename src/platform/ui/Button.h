#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Signal.h"

namespace jm::platform {

class Button : public CloneableComponent<Button> {
 public:
  Button() = default;
  // A copy starts with no click handlers: they belong to the original's owner.
  Button(const Button& o) : CloneableComponent(o), interactable(o.interactable), normalColor(o.normalColor),
                            pressedColor(o.pressedColor), disabledColor(o.disabledColor) {}

  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Signal<> onClick;
};

}  // namespace jm::platform
