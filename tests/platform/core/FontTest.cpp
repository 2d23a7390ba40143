/*
 * Checks that text can be measured without opening a window, and that unusable font data gives a
 * null font and a log line. The measured faces come from FontFaces::Game(), while the failing
 * cases go through ReadFace and FromBytes with a LogCapture listening.
 */
#include <gtest/gtest.h>

#include "platform/core/Font.h"
#include "platform/ui/FontFaces.h"
#include "support/LogCapture.h"

using namespace jm::platform;

TEST(Font, MeasuresIndonesianTextHeadlessAndGrowsWithLengthAndSize) {
  const Font* regular = FontFaces::Game().Face(false);
  const Font* bold = FontFaces::Game().Face(true);
  ASSERT_NE(regular, nullptr);
  ASSERT_NE(bold, nullptr);
  const float shortW = regular->MeasureWidth("Rp 1.000", 36);
  const float longW = regular->MeasureWidth("Rp 1.000.000 \xE2\x80\x93 Sudah waktunya tidur", 36);
  EXPECT_GT(shortW, 50);
  EXPECT_GT(longW, shortW * 2);
  // Width grows in proportion to size: 72 is twice 36, so the width doubles to within one unit.
  EXPECT_NEAR(regular->MeasureWidth("Rp 1.000", 72), shortW * 2, 1.0f);
  EXPECT_GT(bold->MeasureWidth("Tidak Normal", 36), regular->MeasureWidth("Tidak Normal", 36));
  EXPECT_TRUE(regular->HasGlyph(U'\u201C')) << "curly quotes are covered";
  EXPECT_GE(regular->LineHeight(36), 36);
}

TEST(Font, AMissingFileOrBytesThatAreNoFontAreLoggedAndGiveNoFont) {
  jm::test::LogCapture log;
  EXPECT_EQ(FontFaces::ReadFace("/nonexistent/None.ttf"), nullptr);
  EXPECT_TRUE(log.Contains("Font '/nonexistent/None.ttf' not found"));
  // No bytes, plain text and 64 zero bytes vary both length and content.
  for (const std::string& bytes : {std::string(), std::string("not a font at all"), std::string(64, '\0')}) {
    EXPECT_EQ(Font::FromBytes({bytes.begin(), bytes.end()}, "junk.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("Font 'junk.ttf' is not a TrueType font"));
  }
}
