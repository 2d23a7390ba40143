/*
 * Packs glyph bitmaps into one square buffer, shelf below shelf. Get answers from the map, or has
 * Place find room, rasterises there and records the UVs. When Place fails, Reset empties buffer
 * and map and raises the generation, so UVs and Glyph references handed out before no longer hold.
 */
#include "platform/ui/GlyphAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>

#include "platform/core/Font.h"
#include "platform/core/Log.h"

namespace jm::platform {

GlyphAtlas::GlyphAtlas(int size) : size_(std::max(size, 64)), pixels_(std::size_t(size_) * size_, 0) {
  // Pixel (0, 0) is opaque: shapes sample it so one texture serves the batch.
  pixels_[0] = 255;
}

void GlyphAtlas::Reset() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  pixels_[0] = 255;
  glyphs_.clear();
  shelfX_ = shelfY_ = 1;
  shelfHeight_ = 0;
  dirty_ = true;
  ++generation_;
  if (!warnedFull_) Log::Warning("Glyph atlas ({0}x{0}) is full; starting it over", size_);
  warnedFull_ = true;
}

// Positions start at 1 and each glyph leaves a one-pixel gap, which keeps pixel (0, 0) free. A 10
// by 12 glyph at (1, 1) puts the next at x = 12; if it is the tallest, the next shelf starts at y
// = 14.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (w + 2 > size_ || h + 2 > size_) return false;
  if (shelfX_ + w + 1 > size_) {
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + 1 > size_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const Font& font, char32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 256);
  const Key key{&font, codepoint, pixelSize};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  const auto* info = static_cast<const stbtt_fontinfo*>(font.info());
  const float scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(pixelSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  Glyph g;
  g.offset = {static_cast<float>(x0), static_cast<float>(y0)};
  int px = 0, py = 0;
  if (w > 0 && h > 0) {
    if (!Place(w, h, px, py)) {
      Reset();
      // Caching the blank spares another reset when this glyph is asked for again.
      if (!Place(w, h, px, py)) return glyphs_[key] = g;  // larger than the whole atlas: blank
    }
    stbtt_MakeCodepointBitmap(info, &pixels_[std::size_t(py) * size_ + px], w, h, size_, scale, scale,
                              static_cast<int>(codepoint));
    const float inv = 1.0f / static_cast<float>(size_);
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    g.uv0 = {static_cast<float>(px) * inv, static_cast<float>(py) * inv};
    g.uv1 = {static_cast<float>(px + w) * inv, static_cast<float>(py + h) * inv};
    dirty_ = true;
  }
  return glyphs_[key] = g;
}

}  // namespace jm::platform
