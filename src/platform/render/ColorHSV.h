#pragma once
// Colour conversion to and from hue, saturation and value, each in 0..1
// (hue 0 is red, wrapping at 1). Alpha is not touched.
#include "platform/core/Math.h"

namespace jm::platform {

void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
// Hue wraps; saturation and value are clamped to 0..1. Alpha is 1.
Color HSVToRGB(float h, float s, float v);

}  // namespace jm::platform
