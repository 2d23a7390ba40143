/*
 * Lays text out in two stages. The builder first appends every glyph, spaces included, to one flat
 * list with x positions from the line's start, and records each line as a half-open index range
 * into it. Compute then measures those lines, stacks them downwards, shifts them by the alignment
 * and copies the visible glyphs out. Spaces must stay in the list until that copy, because the
 * line ranges and break positions count them.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/core/Font.h"
#include "platform/core/Utf8.h"
#include "platform/ui/FontFaces.h"

namespace jm::platform {

namespace {

struct PendingLine {
  std::size_t first = 0;  // index into glyphs (spaces included while building)
  float x = 0;
  std::size_t breakAt = 0;  // first glyph after the last space; 0: none
  float fallbackHeight = 0, fallbackAscent = 0;
};

}  // namespace

struct TextLayout::Builder {
  const TextLayoutSettings& settings;
  const FontFaces& faces;
  std::vector<PlacedGlyph>& all;  // spaces included
  std::vector<std::pair<std::size_t, std::size_t>>& lineSpans;
  PendingLine line;

  void Add(char32_t cp, const TextStyle& style) {
    const Font* font = faces.Face(style.bold);
    if (cp == '\n') return EndLine(all.size(), style);
    if (cp == '\t') cp = ' ';
    // A character the face lacks becomes U+FFFD, or '?' when the face lacks that too, so it still
    // takes up room and shows.
    if (cp != ' ' && !font->HasGlyph(cp)) cp = font->HasGlyph(0xFFFD) ? 0xFFFD : '?';
    float adv = font->Advance(cp, style.size);
    if (!all.empty() && all.size() > line.first && all.back().font == font && all.back().size == style.size)
      adv += font->Kerning(all.back().codepoint, cp, style.size);
    // A space never wraps, so spaces at a line's end may hang past the edge. The first glyph of a
    // line never wraps either, so a box narrower than one letter gets one letter per line instead
    // of empty lines. The 0.01 keeps rounding errors from wrapping a word that just fits.
    const bool wraps = settings.wrapWidth > 0 && cp != ' ' && all.size() > line.first &&
                       line.x + adv > settings.wrapWidth + 0.01f;
    if (wraps) WrapBefore(all.size(), style);
    PlacedGlyph g;
    g.codepoint = cp;
    g.font = font;
    g.size = style.size;
    g.pen = {line.x, 0};
    g.advance = adv;
    g.color = style.color;
    g.italic = style.italic;
    all.push_back(g);
    line.x += adv;
    if (cp == ' ') line.breakAt = all.size();
  }

  // Starts a new line so that glyph `next` (not yet added) fits: at the last
  // space when there is one, else between letters.
  void WrapBefore(std::size_t next, const TextStyle& style) {
    const std::size_t cut = line.breakAt > line.first ? line.breakAt : next;
    lineSpans.emplace_back(line.first, cut);
    // The part of the word already placed moves to the new line. With glyphs 10 wide and a wrap
    // width of 50, the third b of "aa bbb" does not fit: the cut is at index 3, the shift is 30,
    // the first two b's move to 0 and 10, and the third goes to 20.
    const float shift = cut < all.size() ? all[cut].pen.x : line.x;
    for (std::size_t k = cut; k < all.size(); ++k) all[k].pen.x -= shift;
    line = {cut, line.x - shift, 0, style.size, 0};
  }

  // The newline itself is not stored, so two in a row give an empty range, which still becomes a
  // line.
  void EndLine(std::size_t end, const TextStyle& style) {
    lineSpans.emplace_back(line.first, end);
    line = {end, 0, 0, style.size, 0};
  }
};

TextLayout TextLayout::Compute(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                               const FontFaces& faces) {
  TextLayout out;
  Compute(runs, settings, faces, out);
  return out;
}

void TextLayout::Compute(const std::vector<TextRun>& runs, const TextLayoutSettings& settings, const FontFaces& faces,
                         TextLayout& out) {
  // Cleared before the early return, so no runs or no faces give an empty layout of size zero, not
  // the previous one.
  out.glyphs_.clear();
  out.lines_.clear();
  out.size_ = {0, 0};
  if (faces.empty() || runs.empty()) return;
  // The builder's lists are kept from one layout to the next.
  thread_local std::vector<PlacedGlyph> all;
  thread_local std::vector<std::pair<std::size_t, std::size_t>> lineSpans;
  all.clear();
  lineSpans.clear();
  Builder b{settings, faces, all, lineSpans, {}};
  TextStyle last = runs.front().style;
  for (const auto& run : runs) {
    last = run.style;
    // NextCodepoint moves i past the bytes it reads.
    for (std::size_t i = 0; i < run.text.size();) b.Add(NextCodepoint(run.text, i), run.style);
  }
  b.EndLine(b.all.size(), last);

  // Line metrics, then vertical placement.
  float y = 0;
  for (std::size_t li = 0; li < b.lineSpans.size(); ++li) {
    const auto [first, end] = b.lineSpans[li];
    TextLine line;
    float ascent = 0;
    for (std::size_t k = first; k < end; ++k) {
      const auto& g = b.all[k];
      line.height = std::max(line.height, g.font->LineHeight(g.size));
      ascent = std::max(ascent, g.font->Ascent(g.size));
      // Spaces add no width of their own, but those before a visible glyph count through its pen
      // position.
      if (g.codepoint != ' ') line.width = std::max(line.width, g.pen.x + g.advance);
    }
    // A line without glyphs has nothing to measure, so it takes its height and ascent from the
    // last run's style.
    if (first == end) {
      const Font* f = faces.Face(last.bold);
      line.height = f->LineHeight(last.size);
      ascent = f->Ascent(last.size);
    }
    line.top = y;
    // The largest ascent sets one baseline for the line, so letters of different sizes stand on it
    // together.
    line.baseline = y + ascent;
    y += line.height;
    out.size_.x = std::max(out.size_.x, line.width);
    out.lines_.push_back(line);
  }
  out.size_.y = y;

  // Alignment inside the box.
  const int a = static_cast<int>(settings.align);
  // Relies on the order of TextAlign, three columns by three rows. Right is 5, so the column is 2
  // and the row 1, giving factors 1 and 0.5: all the spare width goes to the left and half the
  // spare height above. Text larger than the box makes the spare room negative, so centred text
  // sticks out equally on both sides.
  const float col = static_cast<float>(a % 3) * 0.5f, row = static_cast<float>(a / 3) * 0.5f;
  const float dy = (settings.box.y - out.size_.y) * row;
  for (std::size_t li = 0; li < b.lineSpans.size(); ++li) {
    const auto [first, end] = b.lineSpans[li];
    auto& line = out.lines_[li];
    const float dx = (settings.box.x - line.width) * col;
    line.top += dy;
    line.baseline += dy;
    for (std::size_t k = first; k < end; ++k) {
      PlacedGlyph g = b.all[k];
      if (g.codepoint == ' ') continue;
      g.pen = {g.pen.x + dx, line.baseline};
      g.line = static_cast<int>(li);
      out.glyphs_.push_back(g);
    }
  }
}

}  // namespace jm::platform
