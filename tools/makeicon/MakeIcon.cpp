// Draws the game's application icon (a house with one lit window under a
// crescent moon, a headstone beside it) as a square PNG, so that the icon is
// made at build time from code rather than kept as a binary in the repository.
//   makeicon OUT.png [SIZE]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

struct Rgba {
  float r, g, b, a;
};

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool InRoundedSquare(float x, float y, float radius) {
  const float cx = std::clamp(x, radius, 1 - radius);
  const float cy = std::clamp(y, radius, 1 - radius);
  return std::hypot(x - cx, y - cy) <= radius;
}

bool InCircle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) <= r; }

bool InBox(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

// The colour at (x, y) in 0..1, y down; alpha 0 outside the icon's shape.
Rgba Sample(float x, float y) {
  if (!InRoundedSquare(x, y, 0.18f)) return {0, 0, 0, 0};
  const Rgba skyTop{0.03f, 0.04f, 0.10f, 1}, skyLow{0.10f, 0.12f, 0.25f, 1};
  Rgba c = Mix(skyTop, skyLow, y);
  const Rgba moon{0.95f, 0.92f, 0.75f, 1}, dark{0.02f, 0.02f, 0.03f, 1}, lamp{1.0f, 0.72f, 0.30f, 1};
  if (InCircle(x, y, 0.70f, 0.28f, 0.15f) && !InCircle(x, y, 0.76f, 0.24f, 0.13f)) c = moon;
  // The ground, the house with its roof, the headstone.
  const bool ground = y > 0.80f - 0.03f * std::sin(x * 6.0f);
  const bool walls = InBox(x, y, 0.18f, 0.52f, 0.56f, 0.82f);
  const bool roof = y >= 0.36f && y <= 0.53f && std::abs(x - 0.37f) <= (y - 0.36f) * 1.45f;
  const bool stone = (InBox(x, y, 0.68f, 0.64f, 0.80f, 0.82f) || InCircle(x, y, 0.74f, 0.64f, 0.06f));
  if (ground || walls || roof || stone) c = dark;
  if (InBox(x, y, 0.28f, 0.60f, 0.40f, 0.70f)) c = lamp;
  else if (walls && InBox(x, y, 0.24f, 0.56f, 0.44f, 0.74f)) c = Mix(dark, lamp, 0.25f);  // its glow on the wall
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: makeicon OUT.png [SIZE]\n");
    return 2;
  }
  const int size = argc > 2 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "makeicon: size must be 16..4096\n");
    return 2;
  }
  constexpr int kSamples = 4;  // per axis: smooth edges
  std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      Rgba sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Rgba s = Sample((px + (sx + 0.5f) / kSamples) / size, (py + (sy + 0.5f) / kSamples) / size);
          sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
        }
      unsigned char* out = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
      const float a = sum.a / (kSamples * kSamples);
      const auto channel = [&](float premultiplied) {
        return static_cast<unsigned char>(std::lround(sum.a > 0 ? std::clamp(premultiplied / sum.a, 0.0f, 1.0f) * 255 : 0));
      };
      out[0] = channel(sum.r);
      out[1] = channel(sum.g);
      out[2] = channel(sum.b);
      out[3] = static_cast<unsigned char>(std::lround(a * 255));
    }
  }
  if (!stbi_write_png(argv[1], size, size, 4, pixels.data(), size * 4)) {
    std::fprintf(stderr, "makeicon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
