#pragma once
// A TrueType face read with stb_truetype from a font file's bytes: metrics and
// text measurement, used by the interface for auto-sized labels (headless too)
// and by the renderer's atlas. Reading the files is the interface's (FontFaces).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace jm::platform {

class Font {
 public:
  // The face in a font file's bytes; null (logged under `name`) when they are not a TrueType font.
  static std::unique_ptr<Font> FromBytes(std::vector<unsigned char> data, std::string name);

  // Width in pixels of a single line at the given pixel size (ascent to descent).
  float MeasureWidth(std::string_view utf8, float pixelSize) const;
  float LineHeight(float pixelSize) const;
  float Ascent(float pixelSize) const;
  float Advance(char32_t cp, float pixelSize) const;
  float Kerning(char32_t a, char32_t b, float pixelSize) const;
  bool HasGlyph(char32_t cp) const;
  const std::string& path() const { return path_; }  // the file it was read from
  // Raw font data and stb handle for rasterising (renderer only).
  const unsigned char* data() const { return data_.data(); }
  const void* info() const;

  ~Font();

 private:
  Font() = default;
  float Scale(float pixelSize) const;
  std::vector<unsigned char> data_;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  // Advances by codepoint, looked up on first use: a table made with the font
  // for Latin, its extensions and general punctuation (every text of the game),
  // so measuring allocates nothing; a map for the rest.
  static constexpr char32_t kTabled = 0x2070;
  static constexpr int kNotLooked = -1;
  mutable std::vector<int> advanceTable_;
  mutable std::unordered_map<char32_t, int> advanceCache_;
};

}  // namespace jm::platform
