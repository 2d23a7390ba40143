/*
 * Turns a pointer position along the element's width into a value inside the range, and turns that
 * value back into a 0 to 1 fraction that sets the anchors of the fill and handle.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace jm::platform {

void Slider::SetValueWithoutNotify(float v) {
  if (!std::isfinite(v)) v = minValue;
  // clamp needs its low bound first, so the bounds are put in order here. A slider running from 10
  // down to 0 therefore works, and 2.5 on it normalizes to 0.75.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  value_ = v;
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compares the stored values, so a drag that rounds to the same whole number raises nothing.
  if (value_ != before) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetFromPointer(const UiPointerEvent& e) {
  if (e.rect.width <= 0) return;
  const float t = std::clamp((e.position.x - e.rect.x) / e.rect.width, 0.0f, 1.0f);
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (LayoutRect* f = fillRect.get()) {
    f->anchorMin.x = 0;
    f->anchorMax.x = t;
  }
  if (LayoutRect* h = handleRect.get()) {
    h->anchorMin.x = t;
    h->anchorMax.x = t;
  }
}

}  // namespace jm::platform
