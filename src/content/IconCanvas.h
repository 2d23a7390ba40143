/*
 * Draws simple shapes into a pixel buffer and turns the result into a texture. Each shape is a
 * yes-or-no test that Fill runs over the whole picture, writing the hits through Put; later shapes
 * replace earlier ones, so draw from back to front and call Finish last.
 */
#pragma once
// A tiny rasteriser over a 64 x 64 RGBA picture, for the icons drawn in code
// (bag slots, shop cards, the boards' signs). Transparent where nothing is drawn.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace jm {

struct IconCanvas {
  static constexpr int kSize = 64;
  std::vector<std::uint8_t> px = std::vector<std::uint8_t>(kSize * kSize * 4, 0);

  // Pixels outside the picture are dropped, so shapes may overhang the edges. The colour
  // overwrites without blending, alpha included. Channels are clamped and rounded: 0.5 becomes
  // 128.
  void Put(int x, int y, platform::Color c) {
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return;
    std::uint8_t* p = &px[static_cast<std::size_t>((y * kSize + x) * 4)];
    const auto to8 = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    p[0] = to8(c.r);
    p[1] = to8(c.g);
    p[2] = to8(c.b);
    p[3] = to8(c.a);
  }
  // Tests pixel centres, so Rect from 10 to 12 fills columns 10 and 11 but not 12, whose centre is
  // 12.5.
  void Fill(const std::function<bool(float, float)>& inside, platform::Color c) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (inside(x + 0.5f, y + 0.5f)) Put(x, y, c);
  }
  void Rect(float x0, float y0, float x1, float y1, platform::Color c) {
    Fill([=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }, c);
  }
  void Circle(float cx, float cy, float r, platform::Color c) {
    Fill([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, c);
  }
  void Ring(float cx, float cy, float r0, float r1, platform::Color c) {
    Fill([=](float x, float y) {
      const float d = std::hypot(x - cx, y - cy);
      return d >= r0 && d <= r1;
    }, c);
  }
  void Line(platform::Vec2 a, platform::Vec2 b, float width, platform::Color c) {
    Fill([=](float x, float y) {
      const platform::Vec2 ab = b - a, ap = platform::Vec2(x, y) - a;
      // Clamping t to the segment gives the line round ends. The two ends must differ, because the
      // squared length is the divisor.
      const float t = std::clamp(glm::dot(ap, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
      return glm::length(ap - ab * t) <= width * 0.5f;
    }, c);
  }
  // The pixels are moved out, so the canvas must not be drawn on or finished again.
  std::shared_ptr<platform::Texture> Finish(const std::string& name) {
    return std::make_shared<platform::Texture>(kSize, kSize, std::move(px), name);
  }
};

}  // namespace jm
