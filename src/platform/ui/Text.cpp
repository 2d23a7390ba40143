/*
 * Keeps a text's parsed runs and its layout in step with public fields that callers may change at
 * any time. Refresh compares those fields with a stored key and parses only on a difference.
 * LayoutIn then places the glyphs again only when the runs, box, alignment or wrapping changed.
 * Measure reads the runs as they are, so its callers run Refresh first.
 */
#include "platform/ui/Text.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/RichText.h"

namespace jm::platform {

const FontFaces& Text::Faces() const { return fonts ? *fonts : FontFaces::Game(); }

// Alpha is left out: fades change it every frame and it multiplies in at draw time.
Text::Key Text::CurrentKey() const { return {text, fontSize, bold, color.WithAlpha(1), fonts}; }

void Text::Refresh() const {
  if (parsed_ && key_.text == text && key_.fontSize == fontSize && key_.bold == bold &&
      key_.color == color.WithAlpha(1) && key_.fonts == fonts)
    return;
  // Field by field, so that the kept text's room is reused.
  key_.text = text;
  key_.fontSize = fontSize;
  key_.bold = bold;
  key_.color = color.WithAlpha(1);
  key_.fonts = fonts;
  parsed_ = true;
  TextStyle base;
  base.color = color.WithAlpha(1);
  base.size = fontSize;
  base.bold = bold;
  RichText::Parse(text, base, runs_);
  // New runs make the placed glyphs and the measured width stale; -1 marks a width still to be
  // measured.
  layoutValid_ = false;
  preferredWidth_ = -1;
}

const std::vector<TextRun>& Text::runs() const {
  Refresh();
  return runs_;
}

const TextLayout& Text::LayoutIn(Vec2 box) const {
  Refresh();
  if (!layoutValid_ || box != layoutBox_ || align != layoutAlign_ || wrap != layoutWrap_) {
    TextLayoutSettings s;
    s.wrapWidth = wrap ? box.x : 0.0f;
    s.box = box;
    s.align = align;
    // Nothing fits a wrapped box of no width.
    static const std::vector<TextRun> kNoRuns;
    // A wrapWidth of 0 means no wrapping, so without the empty runs a box of no width would get
    // each line at full length.
    TextLayout::Compute(wrap && box.x <= 0 ? kNoRuns : runs_, s, Faces(), layout_);
    layoutBox_ = box;
    layoutAlign_ = align;
    layoutWrap_ = wrap;
    layoutValid_ = true;
    ++layoutVersion_;
  }
  return layout_;
}

Vec2 Text::boxSize() const {
  const auto* r = object().GetComponent<LayoutRect>();
  return r ? Vec2{r->rect().width, r->rect().height} : Vec2{0, 0};
}

float Text::preferredWidth() const {
  Refresh();
  if (preferredWidth_ < 0) {
    TextLayoutSettings s;
    preferredWidth_ = Measure(s).x;
  }
  return preferredWidth_;
}

// Unlike the width, this is not kept: each call lays the runs out again at the present box width,
// or unwrapped while the box has none.
float Text::preferredHeight() const {
  Refresh();
  TextLayoutSettings s;
  const Vec2 box = boxSize();
  if (wrap && box.x > 0) s.wrapWidth = box.x;
  return Measure(s).y;
}

void Text::MakeRoomFor(std::size_t characters) {
  const std::string own = text;
  text.clear();
  while (text.size() + 5 <= characters) text += "Nnnn ";
  // For 12 characters the loop adds two blocks of five and this adds the last two. The spaces give
  // the wrapping places to break.
  text.append(characters - text.size(), 'n');
  LayoutIn(boxSize());
  preferredWidth();
  preferredHeight();
  glyphCache_.glyphs.reserve(characters);
  glyphCache_.rasterScale.reserve(characters);
  // The key holds the filler until the next Refresh, which finds the difference and parses the
  // real text.
  text = own;
}

Vec2 Text::Measure(const TextLayoutSettings& settings) const {
  thread_local TextLayout scratch;
  TextLayout::Compute(runs_, settings, Faces(), scratch);
  return scratch.size();
}

}  // namespace jm::platform
