/*
 * Checks how runs of text are placed as glyphs and lines: breaking, wrapping, sizes, choice of
 * font face and reuse of a layout. Text goes through RichText::Parse and then TextLayout::Compute,
 * and helpers turn the placed glyphs back into readable strings so that line breaks can be
 * compared as text. Widths come from the real game font, so most checks compare measurements with
 * each other instead of with fixed numbers.
 */
#include <gtest/gtest.h>

#include "platform/core/Paths.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"
#include "support/LogCapture.h"

using namespace jm::platform;

namespace {

// A wrap of 0 means no limit: such text breaks only at newlines.
TextLayout Lay(std::string_view text, float wrap, float size = 40) {
  TextStyle base;
  base.size = size;
  TextLayoutSettings s;
  s.wrapWidth = wrap;
  s.box = {wrap, 0};
  return TextLayout::Compute(RichText::Parse(text, base), s, FontFaces::Game());
}

// The line's letters, with a space wherever the pen jumped (spaces are not drawn).
std::string LineText(const TextLayout& l, int line) {
  std::string out;
  const PlacedGlyph* prev = nullptr;
  for (const auto& g : l.glyphs()) {
    if (g.line != line) continue;
    // Glyphs normally follow on where the one before ended. A gap of more than one unit beyond its
    // advance must be a space, and the slack keeps small shifts from being taken for one.
    if (prev && g.pen.x > prev->pen.x + prev->advance + 1) out += ' ';
    out += static_cast<char>(g.codepoint);  // ASCII in these cases
    prev = &g;
  }
  return out;
}

// Joins the lines with "|", so one comparison shows both the words and the breaks.
std::string AllLines(const TextLayout& l) {
  std::string out;
  for (int i = 0; i < static_cast<int>(l.lines().size()); ++i) {
    if (i) out.push_back('|');
    out.append(LineText(l, i));
  }
  return out;
}

}  // namespace

TEST(TextLayout, IndonesianTextBreaksAtNewlinesAndWrapsAtSpaces) {
  const auto unwrapped = Lay("Selamat malam.\nAda yang bisa saya bantu?", 0);
  ASSERT_EQ(unwrapped.lines().size(), 2u);
  EXPECT_EQ(AllLines(unwrapped), "Selamat malam.|Ada yang bisa saya bantu?");
  EXPECT_GT(unwrapped.lines()[1].top, unwrapped.lines()[0].top);

  // Narrower than the second line: it wraps between words, never inside one.
  const float narrow = unwrapped.lines()[1].width * 0.6f;
  // The limit is 60% of the longer line. That is also too narrow for "Selamat malam.", so both
  // lines wrap and four come out.
  const auto wrapped = Lay("Selamat malam.\nAda yang bisa saya bantu?", narrow);
  ASSERT_GE(wrapped.lines().size(), 3u);
  // The hundredth allows for rounding when advances are summed.
  for (const auto& line : wrapped.lines()) EXPECT_LE(line.width, narrow + 0.01f);
  EXPECT_EQ(AllLines(wrapped), "Selamat|malam.|Ada yang bisa|saya bantu?");
  // One size throughout gives equal line heights, so the total is that height times the number of
  // lines.
  EXPECT_NEAR(wrapped.size().y, unwrapped.lines()[0].height * static_cast<float>(wrapped.lines().size()), 0.5f);
}

TEST(TextLayout, AWordWiderThanTheBoxBreaksBetweenLetters) {
  // There is no space to break at, so the width limit has to win over keeping the word whole.
  const auto l = Lay("Pemeriksaansuhutubuh", 120);
  EXPECT_GT(l.lines().size(), 1u);
  for (const auto& line : l.lines()) EXPECT_LE(line.width, 120.01f);
}

TEST(TextLayout, HalfSizeRunIsHalfAsWideAndLatinLettersAllHaveGlyphs) {
  const auto full = Lay("Jaga", 0), half = Lay("<size=50%>Jaga</size>", 0);
  EXPECT_NEAR(half.size().x, full.size().x * 0.5f, 0.5f);
  const Font* f = FontFaces::Game().Face(false);
  ASSERT_NE(f, nullptr);
  // From the space to the end of Latin Extended-B, far more than Indonesian needs, so names with
  // accents have glyphs as well.
  for (char32_t cp = 0x20; cp <= 0x24F; ++cp) {
    if (cp >= 0x7F && cp < 0xA0) continue;  // control characters
    EXPECT_TRUE(f->HasGlyph(cp)) << std::hex << static_cast<unsigned>(cp);
  }
}

TEST(TextLayout, BoldRunsUseTheBoldFace) {
  const auto l = Lay("a<b>b</b>", 0);
  ASSERT_EQ(l.glyphs().size(), 2u);
  // Faces are compared by address: each glyph must point to the very font object that FontFaces
  // hands out.
  EXPECT_EQ(l.glyphs()[0].font, FontFaces::Game().Face(false));
  EXPECT_EQ(l.glyphs()[1].font, FontFaces::Game().Face(true));
  EXPECT_NE(l.glyphs()[0].font, l.glyphs()[1].font);
}

TEST(TextLayout, MissingFaceFallsBackToTheOtherWithALogLine) {
  jm::test::LogCapture log;
  const auto faces = FontFaces::Load("/nonexistent/Missing.ttf", RuntimePath("fonts/DejaVuSans-Bold.ttf"));
  EXPECT_TRUE(log.Contains("Regular face '/nonexistent/Missing.ttf' unavailable; using the bold face"));
  ASSERT_FALSE(faces->empty());
  // Both requests give the same font object, so bold and regular text look alike but still get
  // drawn.
  EXPECT_EQ(faces->Face(false), faces->Face(true));
  TextStyle base;
  TextLayoutSettings s;
  EXPECT_GT(TextLayout::Compute(RichText::Parse("Halo", base), s, *faces).size().x, 0);

  // With no face at all, texts are empty but nothing breaks.
  const auto none = FontFaces::Load("/nonexistent/a.ttf", "/nonexistent/b.ttf");
  // The log is the only sign of this state, since Compute simply gives a layout without glyphs.
  EXPECT_TRUE(log.Contains("No font face could be loaded"));
  EXPECT_TRUE(TextLayout::Compute(RichText::Parse("Halo", base), s, *none).glyphs().empty());
}

TEST(TextLayout, LayingOutIntoAKeptLayoutGivesWhatAFreshOneGives) {
  TextStyle base;
  base.size = 40;
  TextLayout kept;
  struct Case {
    const char* text;
    float wrap;
  };
  // The order puts short texts after long ones and an empty one after a word broken over lines, so
  // lines or glyphs left in the kept layout would show up in the counts.
  for (const Case& c : {Case{"Selamat malam.\nAda yang bisa saya bantu?", 200}, Case{"a", 0},
                        Case{"Pemeriksaansuhutubuh", 120}, Case{"", 0}, Case{"<b>Hari</b> ke-3", 0}}) {
    SCOPED_TRACE(c.text);
    TextLayoutSettings s;
    s.wrapWidth = c.wrap;
    s.box = {c.wrap, 0};
    const auto runs = RichText::Parse(c.text, base);
    TextLayout::Compute(runs, s, FontFaces::Game(), kept);
    const TextLayout fresh = TextLayout::Compute(runs, s, FontFaces::Game());
    // The strings show letters and breaks; the counts and the size below catch leftovers that do
    // not show in them.
    EXPECT_EQ(AllLines(kept), AllLines(fresh));
    EXPECT_EQ(kept.glyphs().size(), fresh.glyphs().size());
    EXPECT_EQ(kept.lines().size(), fresh.lines().size());
    EXPECT_EQ(kept.size(), fresh.size());
  }
}
