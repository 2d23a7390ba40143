#pragma once
// A TrueType face loaded with stb_truetype: metrics and text measurement, used by
// the interface for auto-sized labels (headless too) and by the renderer's atlas.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace jm::platform {

enum class FontStyle { Regular, Bold };

class Font {
 public:
  // Null (logged) when the file is missing or not a font.
  static std::unique_ptr<Font> Load(const std::filesystem::path& path);
  // The game's faces (DejaVu Sans and Sans Bold from the runtime folder). A missing
  // face falls back to the other with a log line; null only when both are missing.
  static const Font* Get(FontStyle style);

  // Width in pixels of a single line at the given pixel size (ascent to descent).
  float MeasureWidth(std::string_view utf8, float pixelSize) const;
  float LineHeight(float pixelSize) const;
  float Ascent(float pixelSize) const;
  float Advance(char32_t cp, float pixelSize) const;
  float Kerning(char32_t a, char32_t b, float pixelSize) const;
  bool HasGlyph(char32_t cp) const;
  const std::string& path() const { return path_; }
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
  mutable std::unordered_map<char32_t, int> advanceCache_;
};

}  // namespace jm::platform
