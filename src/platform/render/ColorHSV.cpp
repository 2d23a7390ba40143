/*
 * Converts colours through the six sectors of the hue circle, each a sixth of the 0..1 range.
 */
#include "platform/render/ColorHSV.h"

#include <algorithm>
#include <cmath>

namespace jm::platform {

void RGBToHSV(const Color& c, float& h, float& s, float& v) {
  const float mx = std::max({c.r, c.g, c.b});
  const float mn = std::min({c.r, c.g, c.b});
  const float d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  if (d <= 0) {
    h = 0;
    return;
  }
  float sector;
  if (mx == c.r)
    sector = (c.g - c.b) / d;
  else if (mx == c.g)
    sector = 2 + (c.b - c.r) / d;
  else
    sector = 4 + (c.r - c.g) / d;
  h = sector / 6;
  // Red with some blue lands below zero: (1, 0, 0.5) gives sector -0.5, so hue 0.917.
  if (h < 0) h += 1;
}

Color HSVToRGB(float h, float s, float v) {
  h = h - std::floor(h);
  s = std::clamp(s, 0.0f, 1.0f);
  v = std::clamp(v, 0.0f, 1.0f);
  const float x = h * 6;
  // The remainder catches a tiny negative hue that rounds up to exactly 1, making x 6.
  const int i = static_cast<int>(x) % 6;
  const float f = x - std::floor(x);
  // Hue 0.25 at full s and v: i = 1, f = 0.5, q = 0.5, giving (0.5, 1, 0).
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

}  // namespace jm::platform
