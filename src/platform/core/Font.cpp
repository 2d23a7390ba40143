/*
 * Wraps one TrueType face: FromBytes takes over the file's bytes, has stb parse them and reads the
 * vertical metrics, and the measuring calls then work from that state. Metrics stay in unscaled
 * font units and are multiplied by Scale on each call, so one Font serves different pixel sizes.
 * Advances are remembered on first use, while kerning is asked of stb each time.
 */
#include "platform/core/Font.h"

#include <stb/stb_truetype.h>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace jm::platform {

struct Font::Impl {
  stbtt_fontinfo info;
};

// Defined here because Impl must be complete where its unique_ptr is destroyed.
Font::~Font() = default;

const void* Font::info() const { return &impl_->info; }

std::unique_ptr<Font> Font::FromBytes(std::vector<unsigned char> data, std::string name) {
  std::unique_ptr<Font> f(new Font());
  // Must come before stbtt_InitFont, which keeps a pointer into these bytes: data_ may not be
  // reallocated or changed while the font is in use.
  f->data_ = std::move(data);
  f->impl_ = std::make_unique<Impl>();
  const int offset = f->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&f->impl_->info, f->data_.data(), offset)) {
    Log::Warning("Font '{}' is not a TrueType font", name);
    return nullptr;
  }
  stbtt_GetFontVMetrics(&f->impl_->info, &f->ascent_, &f->descent_, &f->lineGap_);
  f->advanceTable_.assign(kTabled, kNotLooked);
  f->path_ = std::move(name);
  return f;
}

float Font::Scale(float pixelSize) const { return stbtt_ScaleForPixelHeight(&impl_->info, pixelSize); }

bool Font::HasGlyph(char32_t cp) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0; }

float Font::Advance(char32_t cp, float pixelSize) const {
  if (cp < kTabled) {
    int& advance = advanceTable_[cp];
    if (advance == kNotLooked) {
      int lsb = 0;
      stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &advance, &lsb);
    }
    return static_cast<float>(advance) * Scale(pixelSize);
  }
  auto it = advanceCache_.find(cp);
  if (it == advanceCache_.end()) {
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &advance, &lsb);
    it = advanceCache_.emplace(cp, advance).first;
  }
  return static_cast<float>(it->second) * Scale(pixelSize);
}

float Font::Kerning(char32_t a, char32_t b, float pixelSize) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b))) *
         Scale(pixelSize);
}

float Font::MeasureWidth(std::string_view text, float pixelSize) const {
  float width = 0;
  char32_t prev = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodepoint(text, i);
    // A prev of 0 marks the start of the text, where there is no pair to kern.
    if (prev) width += Kerning(prev, cp, pixelSize);
    width += Advance(cp, pixelSize);
    prev = cp;
  }
  return width;
}

float Font::LineHeight(float pixelSize) const {
  // The descent is normally negative, so subtracting it adds: ascent 800, descent -200 and gap 100
  // at 20 px give 1100 * 20 / 1000 = 22.
  return static_cast<float>(ascent_ - descent_ + lineGap_) * Scale(pixelSize);
}

float Font::Ascent(float pixelSize) const { return static_cast<float>(ascent_) * Scale(pixelSize); }

}  // namespace jm::platform
