#pragma once
// Places the glyphs of styled runs in a box: word wrap at spaces (a word wider
// than the box breaks between letters), '\n' line breaks, alignment, and the
// preferred (unwrapped) size used by auto-sized labels. Positions are canvas
// units relative to the box's top-left, y down; headless and drawing share it.
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/TextRun.h"

namespace jm::platform {

class Font;
class FontFaces;

struct PlacedGlyph {
  char32_t codepoint = 0;
  const Font* font = nullptr;
  float size = 0;   // pixel size of the face, in canvas units
  Vec2 pen{0, 0};   // baseline start
  float advance = 0;
  Color color;
  bool italic = false;
  int line = 0;
};

struct TextLine {
  float width = 0;     // without trailing spaces
  float top = 0;       // y of the line's top
  float height = 0;
  float baseline = 0;  // y of the baseline
};

struct TextLayoutSettings {
  float wrapWidth = 0;  // 0 or less: no wrapping
  Vec2 box{0, 0};       // for alignment
  TextAlign align = TextAlign::TopLeft;
};

class TextLayout {
 public:
  static TextLayout Compute(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                            const FontFaces& faces);
  // The same into `out`, keeping its room: laying a text out again allocates
  // nothing once one as long has been laid out.
  static void Compute(const std::vector<TextRun>& runs, const TextLayoutSettings& settings, const FontFaces& faces,
                      TextLayout& out);

  const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }  // spaces are left out
  const std::vector<TextLine>& lines() const { return lines_; }
  // Size of the laid-out block (widest line, sum of line heights).
  Vec2 size() const { return size_; }

 private:
  struct Builder;
  std::vector<PlacedGlyph> glyphs_;
  std::vector<TextLine> lines_;
  Vec2 size_{0, 0};
};

}  // namespace jm::platform
