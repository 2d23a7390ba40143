#pragma once
// A text element. The string may carry the rich-text subset the game's texts use
// (see RichText.h). Layout is computed on demand and cached, so measuring works
// headless and costs nothing while the text and its box stay the same.
#include <string>
#include <vector>

#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextRun.h"
#include "platform/ui/UiGraphic.h"

namespace jm::platform {

class FontFaces;

class Text : public UiGraphic<Text> {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 36;
  bool bold = false;
  TextAlign align = TextAlign::Center;
  bool wrap = true;
  const FontFaces* fonts = nullptr;  // null: the game's faces
  // A copy of the glyphs drawn under them, offset (in the canvas's units, y
  // down): it keeps labels readable over bright parts of the scene. Off while
  // its alpha is 0.
  Color shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{2, 2};

  // The widest line without wrapping, and the height when wrapped at the
  // element's present width (auto-sized labels add their margins to these).
  float preferredWidth() const;
  float preferredHeight() const;
  // The styled runs of `text` and their layout in a box of the given size.
  const std::vector<TextRun>& runs() const;
  const TextLayout& LayoutIn(Vec2 box) const;
  // The size of the element's rectangle from the last layout pass.
  Vec2 boxSize() const;
  // Lays a text of this many characters out once, in this element's storage
  // and in the shared measuring room, and goes back to its own text: the first
  // real text as long then allocates nothing. Nothing is drawn in between.
  void MakeRoomFor(std::size_t characters);
  // Bumps whenever the layout is computed again.
  std::uint32_t layoutVersion() const { return layoutVersion_; }

 private:
  friend class UiDrawBuilder;
  // Atlas places of the laid-out glyphs at one drawn size, kept by the draw builder.
  struct GlyphCache {
    std::uint32_t layoutVersion = 0, atlasGeneration = ~0u;
    float pixelsPerUnit = 0;
    std::vector<GlyphAtlas::Glyph> glyphs;
    std::vector<float> rasterScale;  // drawn size / raster size
  };
  mutable GlyphCache glyphCache_;
  mutable std::uint32_t layoutVersion_ = 0;
  struct Key {
    std::string text;
    float fontSize = 0;
    bool bold = false;
    Color color;
    const FontFaces* fonts = nullptr;
    bool operator==(const Key&) const = default;
  };
  Key CurrentKey() const;
  void Refresh() const;
  const FontFaces& Faces() const;
  Vec2 Measure(const TextLayoutSettings& settings) const;  // the runs' size, laid out in shared scratch room

  mutable Key key_;
  mutable bool parsed_ = false;
  mutable std::vector<TextRun> runs_;
  mutable TextLayout layout_;
  mutable Vec2 layoutBox_{-1, -1};
  mutable TextAlign layoutAlign_ = TextAlign::Center;
  mutable bool layoutWrap_ = true;
  mutable bool layoutValid_ = false;
  mutable float preferredWidth_ = -1;
};

}  // namespace jm::platform
