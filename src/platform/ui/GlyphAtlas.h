#pragma once
// A single-channel texture of rasterised glyphs (stb_truetype), filled on
// demand shelf by shelf. When full it starts over (logged once) and the
// generation changes so that a frame in progress can rebuild its quads.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace jm::platform {

class Font;

class GlyphAtlas {
 public:
  struct Glyph {
    Vec2 uv0{0, 0}, uv1{0, 0};
    Vec2 offset{0, 0};  // from the pen on the baseline to the bitmap's top-left, pixels
    Vec2 size{0, 0};    // bitmap size in pixels (0 for blank glyphs)
  };

  explicit GlyphAtlas(int size = 1024);
  // The glyph at a whole pixel size, rasterised on first use.
  const Glyph& Get(const Font& font, char32_t codepoint, int pixelSize);

  int size() const { return size_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  bool dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }
  std::uint32_t generation() const { return generation_; }
  std::size_t glyphCount() const { return glyphs_.size(); }

 private:
  struct Key {
    const Font* font;
    char32_t codepoint;
    int pixelSize;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.font) ^ (std::size_t(k.codepoint) * 2654435761u) ^ (std::size_t(k.pixelSize) << 40);
    }
  };
  void Reset();
  bool Place(int w, int h, int& x, int& y);

  int size_;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<Key, Glyph, KeyHash> glyphs_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  bool dirty_ = true;
  bool warnedFull_ = false;
  std::uint32_t generation_ = 0;
};

}  // namespace jm::platform
