/*
 * Paints three night scenes pixel by pixel into an RGBA buffer and offers them as textures. Each
 * scene function works from back to front on one Picture: sky, stars and moon, then the dark
 * shapes, then fog, because whatever is blended later covers or tints what is already there. Draw
 * picks the scene by index and moves the finished buffer into a texture. Register pairs each
 * sprite name with a callback to Draw, so the names exist at once and the pixels follow on demand.
 */
#include "content/LoadingPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiSprites.h"

namespace jm::LoadingPictures {

using platform::Color;

namespace {

// A small canvas with alpha blending and a few shapes.
class Picture {
 public:
  // Fills every byte with 255, so the picture starts opaque; Blend writes only the three colour
  // bytes, and alpha stays 255 to the end.
  Picture() : px_(static_cast<std::size_t>(kWidth * kHeight * 4), 255) {}

  void Blend(int x, int y, Color c) {
    // Clips to the picture, so shapes may run past its edges without checks of their own.
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || c.a <= 0) return;
    std::uint8_t* p = &px_[static_cast<std::size_t>((y * kWidth + x) * 4)];
    const float a = std::min(c.a, 1.0f);
    const float rgb[3] = {c.r, c.g, c.b};
    // Mixes old and new by alpha: an old value of 100 under a full channel at alpha 0.5 gives 50 +
    // 127.5, rounded to 178. The clamps keep the result within a byte.
    for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(std::lround(p[i] * (1 - a) + 255 * std::clamp(rgb[i], 0.0f, 1.0f) * a));
  }
  // The sky from top to horizon, the ground below it.
  void Sky(Color top, Color horizon, int horizonY, Color ground) {
    for (int y = 0; y < kHeight; ++y) {
      const float t = std::clamp(static_cast<float>(y) / static_cast<float>(horizonY), 0.0f, 1.0f);
      // Squaring t holds the top colour longer: with the horizon at 250, row 125 has t = 0.5 and
      // takes only a quarter of the horizon colour.
      const Color c = y < horizonY ? Mix(top, horizon, t * t) : ground;
      for (int x = 0; x < kWidth; ++x) Blend(x, y, c.WithAlpha(1));
    }
  }
  // A local generator with a fixed seed puts the same stars in the same places on each drawing.
  // Call it after Sky, which paints over the whole canvas.
  void Stars(int count, int belowY, std::uint64_t seed) {
    platform::Random r;
    r.Seed(seed);
    for (int i = 0; i < count; ++i) {
      const int x = r.Range(0, kWidth), y = r.Range(0, belowY);
      Blend(x, y, Color(0.9f, 0.92f, 1, r.Range(0.25f, 0.9f)));
    }
  }
  // A disc with a soft glow around it.
  void Glow(float cx, float cy, float radius, float glow, Color c) {
    for (int y = static_cast<int>(cy - radius - glow); y <= cy + radius + glow; ++y)
      for (int x = static_cast<int>(cx - radius - glow); x <= cx + radius + glow; ++x) {
        const float d = std::hypot(x - cx, y - cy);
        // Full colour inside the radius, then a halo that falls from 35% of the alpha to nothing.
        // With radius 26 and glow 40, a pixel at distance 46 gets 0.35 * 0.5 = 0.175 of it. A glow
        // of 0 draws a bare disc, and the test keeps it out of the division.
        if (d <= radius) Blend(x, y, c);
        else if (glow > 0 && d < radius + glow) Blend(x, y, c.WithAlpha(c.a * 0.35f * (1 - (d - radius) / glow)));
      }
  }
  // The right and bottom edges are exclusive: rows 268 to 272 paint four rows.
  void Rect(int x0, int y0, int x1, int y1, Color c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Blend(x, y, c);
  }
  // A headstone: a rectangle with a round top.
  void Nisan(int cx, int baseY, int w, int h, Color c) {
    // The disc is centred on the rectangle's top edge, so the whole stone is h tall: base 300,
    // width 18 and height 40 put the centre at 269 and the top at 260.
    Rect(cx - w / 2, baseY - h + w / 2, cx + w / 2, baseY, c);
    Glow(static_cast<float>(cx), static_cast<float>(baseY - h + w / 2), w / 2.0f, 0, c);
  }
  // A band of fog fading out above and below its centre line.
  void Fog(int centreY, int halfHeight, Color c) {
    for (int y = centreY - halfHeight; y < centreY + halfHeight; ++y) {
      const float t = 1 - std::abs(static_cast<float>(y - centreY)) / static_cast<float>(halfHeight);
      for (int x = 0; x < kWidth; ++x) Blend(x, y, c.WithAlpha(c.a * t * t));
    }
  }
  // A kamboja tree: a leaning trunk and round clumps of leaves.
  void Tree(int baseX, int baseY, Color c) {
    // The trunk moves one pixel right every six rows, 19 by its last row, which brings it under
    // the crown's centre at baseX + 20.
    for (int y = 0; y < 120; ++y) Rect(baseX + y / 6 - 5, baseY - y, baseX + y / 6 + 5, baseY - y + 1, c);
    const int top = baseY - 120, topX = baseX + 20;
    for (auto [dx, dy, r] : {std::tuple{0, 0, 34}, {-36, 12, 26}, {34, 10, 28}, {-10, -22, 24}, {18, -18, 22}})
      Glow(static_cast<float>(topX + dx), static_cast<float>(top + dy), static_cast<float>(r), 0, c);
  }

  // Moves the pixels out, so this must be the last call on a Picture.
  std::vector<std::uint8_t> Take() { return std::move(px_); }

 private:
  static Color Mix(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1}; }
  std::vector<std::uint8_t> px_;
};

constexpr Color kNight{0.02f, 0.03f, 0.07f, 1};
constexpr Color kHorizon{0.10f, 0.13f, 0.22f, 1};
constexpr Color kGround{0.03f, 0.035f, 0.04f, 1};
constexpr Color kShadow{0.01f, 0.012f, 0.02f, 1};
constexpr Color kMoon{0.93f, 0.93f, 0.84f, 1};
constexpr Color kLamp{1.0f, 0.74f, 0.38f, 1};
constexpr Color kFog{0.55f, 0.6f, 0.7f, 0.28f};

void Graveyard(Picture& p) {
  p.Sky(kNight, kHorizon, 250, kGround);
  p.Stars(140, 230, 11);
  p.Glow(470, 80, 26, 40, kMoon);
  p.Tree(110, 262, kShadow);
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 7; ++i) {
      // The second row stands lower, larger and more opaque, and shifted by 28, nearly half the
      // spacing of 62, so its stones fall between those behind.
      const int base = 300 + row * 34, x = 190 + i * 62 + row * 28;
      p.Nisan(x, base, 18 + row * 4, 40 + row * 10, Color(0.62f, 0.64f, 0.66f, 1).WithAlpha(0.55f + 0.3f * row));
    }
  p.Fog(262, 26, kFog);
}

void House(Picture& p) {
  p.Sky(kNight, kHorizon, 255, kGround);
  p.Stars(110, 200, 23);
  p.Glow(120, 70, 18, 30, kMoon);
  p.Rect(200, 150, 470, 270, kShadow);                            // walls
  // Each row up loses a pixel on both sides: 290 wide at the eaves, 172 at the ridge.
  for (int y = 0; y < 60; ++y) p.Rect(190 + y, 150 - y, 480 - y, 151 - y, kShadow);  // roof
  // Painted before the window, whose flat rectangle then covers the middle of the halo.
  p.Glow(280, 206, 0, 70, kLamp.WithAlpha(0.7f));                 // the window's light spilling out
  p.Rect(262, 190, 298, 222, kLamp);                              // window
  p.Rect(360, 195, 396, 270, Color(0.55f, 0.36f, 0.18f, 1));     // half-open door
  p.Rect(0, 268, kWidth, 272, Color(0.06f, 0.06f, 0.07f, 1));     // the path's edge
  p.Fog(280, 30, kFog);
}

void Well(Picture& p) {
  p.Sky(kNight, kHorizon, 240, kGround);
  p.Stars(120, 220, 37);
  p.Glow(520, 60, 22, 36, kMoon);
  p.Rect(250, 215, 390, 285, Color(0.16f, 0.16f, 0.17f, 1));     // the stone ring
  p.Rect(250, 212, 390, 218, Color(0.3f, 0.3f, 0.32f, 1));
  p.Rect(262, 120, 270, 215, kShadow);                            // posts and beam
  p.Rect(370, 120, 378, 215, kShadow);
  p.Rect(255, 116, 385, 124, kShadow);
  p.Rect(318, 124, 320, 170, Color(0.45f, 0.4f, 0.3f, 1));        // rope
  p.Rect(306, 170, 332, 192, Color(0.3f, 0.22f, 0.14f, 1));       // bucket
  p.Glow(170, 250, 5, 50, kLamp);                                 // a kerosene lamp on the ground
  p.Fog(250, 40, kFog);
}

}  // namespace

// Must agree with the cases in Draw, where any index other than 0 and 1 gives the well.
int Count() { return 3; }

std::shared_ptr<platform::Texture> Draw(int index) {
  Picture p;
  switch (index) {
    case 0: Graveyard(p); break;
    case 1: House(p); break;
    default: Well(p); break;
  }
  return std::make_shared<platform::Texture>(kWidth, kHeight, p.Take(), fmt::format("loading_{}", index));
}

std::vector<std::string> Register() {
  std::vector<std::string> names;
  for (int i = 0; i < Count(); ++i) {
    names.push_back(fmt::format("loading_{}", i));
    // Drawn when first shown: a headless run never draws them.
    platform::UiSprites::Register(names.back(), platform::Texture::Generate(kWidth, kHeight, [i] {
                                    return Draw(i)->pixels();
                                  }, names.back()));
  }
  return names;
}

}  // namespace jm::LoadingPictures
