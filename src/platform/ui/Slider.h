#pragma once
#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace jm::platform {

class Slider : public CloneableComponent<Slider> {
 public:
  Slider() = default;
  Slider(const Slider& o) : CloneableComponent(o), minValue(o.minValue), maxValue(o.maxValue),
                            wholeNumbers(o.wholeNumbers), interactable(o.interactable), value_(o.value_) {}

  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  float value() const { return value_; }
  // Clamps (and rounds when wholeNumbers); raises onValueChanged when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  Signal<float> onValueChanged;

 private:
  float value_ = 0;
};

}  // namespace jm::platform
