#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace jm::platform {

void Slider::SetValueWithoutNotify(float v) {
  if (!std::isfinite(v)) v = minValue;
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  value_ = v;
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Raise(value_);
}

}  // namespace jm::platform
