#include "platform/core/Font.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Utf8.h"
#include "platform/store/TextFile.h"

namespace jm::platform {

struct Font::Impl {
  stbtt_fontinfo info;
};

Font::~Font() = default;

const void* Font::info() const { return &impl_->info; }

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path) {
  const FileText file = TextFile::Load(path, FileLimits::kAsset);
  if (!file.ok()) {
    if (file.status == ReadStatus::Missing) Log::Warning("Font '{}' not found", path.string());
    else Log::Warning("Font '{}' cannot be read ({})", path.string(), file.reason);
    return nullptr;
  }
  std::unique_ptr<Font> f(new Font());
  f->data_.assign(file.text.begin(), file.text.end());
  f->impl_ = std::make_unique<Impl>();
  const int offset = f->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&f->impl_->info, f->data_.data(), offset)) {
    Log::Warning("Font '{}' is not a TrueType font", path.string());
    return nullptr;
  }
  stbtt_GetFontVMetrics(&f->impl_->info, &f->ascent_, &f->descent_, &f->lineGap_);
  f->path_ = path.string();
  return f;
}

const Font* Font::Get(FontStyle style) {
  struct Faces {
    std::unique_ptr<Font> regular, bold;
    bool loaded = false;
  };
  static Faces faces;
  if (!faces.loaded) {
    faces.loaded = true;
    faces.regular = Load(RuntimePath("fonts/DejaVuSans.ttf"));
    faces.bold = Load(RuntimePath("fonts/DejaVuSans-Bold.ttf"));
    if (!faces.regular && faces.bold) Log::Warning("Regular face missing; using the bold face");
    if (!faces.bold && faces.regular) Log::Warning("Bold face missing; using the regular face");
    if (!faces.bold && !faces.regular) Log::Error("No font face could be loaded; text will not be measured or drawn");
  }
  const Font* wanted = style == FontStyle::Bold ? faces.bold.get() : faces.regular.get();
  return wanted ? wanted : (faces.regular ? faces.regular.get() : faces.bold.get());
}

float Font::Scale(float pixelSize) const { return stbtt_ScaleForPixelHeight(&impl_->info, pixelSize); }

bool Font::HasGlyph(char32_t cp) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0; }

float Font::Advance(char32_t cp, float pixelSize) const {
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
    if (prev) width += Kerning(prev, cp, pixelSize);
    width += Advance(cp, pixelSize);
    prev = cp;
  }
  return width;
}

float Font::LineHeight(float pixelSize) const {
  return static_cast<float>(ascent_ - descent_ + lineGap_) * Scale(pixelSize);
}

float Font::Ascent(float pixelSize) const { return static_cast<float>(ascent_) * Scale(pixelSize); }

}  // namespace jm::platform
