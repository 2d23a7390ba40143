/*
 * Checks how tagged text is split into styled runs, using one table of inputs and expected runs.
 * The first test compares the table field by field with a fresh parse, and the last one sends the
 * same table through the overload that reuses a list of runs. Tags that cannot be understood stay
 * in the text as typed.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

using namespace jm::platform;

namespace {

// The defaults equal the base style used by the tests, so a row spells out only what its tags
// change.
struct Expected {
  std::string text;
  Color color = Color::White();
  float size = 40;
  bool bold = false;
  bool italic = false;
};

struct Case {
  const char* name;
  const char* input;
  std::vector<Expected> runs;
};

const Color kRed{1, 0, 0, 1};
// 0x80 is 128 of 255, about 0.502 rather than 0.5, and the tolerance of 0.001 tells the two apart.
const Color kTeal{0, 0x80 / 255.0f, 0x80 / 255.0f, 1};

// A refused opening tag leaves its closing tag as text too, since nothing was opened for it to
// close. Sizes in percent are taken from the base: 50% of 40 is 20. In the nested row, each
// closing tag returns to the style around it, so "!" is plain again.
std::vector<Case> Cases() {
  return {
      {"plain", "Selamat malam", {{"Selamat malam"}}},
      {"named colour", "Uang <color=red>-Rp10.000</color> hilang",
       {{"Uang "}, {"-Rp10.000", kRed}, {" hilang"}}},
      {"hex colour", "<color=#008080>air</color>", {{"air", kTeal}}},
      {"half size", "Besar <size=50%>kecil</size>", {{"Besar "}, {"kecil", Color::White(), 20}}},
      {"nested tags", "<b>Hari <color=red>ke-<i>3</i></color></b>!",
       {{"Hari ", Color::White(), 40, true},
        {"ke-", kRed, 40, true},
        {"3", kRed, 40, true, true},
        {"!"}}},
      {"unknown tag shown as text", "<blink>Awas</blink>", {{"<blink>Awas</blink>"}}},
      {"bad colour shown as text", "<color=merahh>x</color>", {{"<color=merahh>x</color>"}}},
      {"bad size shown as text", "<size=abc%>x", {{"<size=abc%>x"}}},
      {"unclosed tag runs to the end", "Normal <b>tebal sampai akhir", {{"Normal "}, {"tebal sampai akhir", Color::White(), 40, true}}},
      {"closing tag with nothing open", "a</b>c", {{"a</b>c"}}},
      {"lone angle brackets", "3 < 5 dan <b>6 > 4</b>", {{"3 < 5 dan "}, {"6 > 4", Color::White(), 40, true}}},
      {"tag cut off at the end", "Tidak <color=red", {{"Tidak <color=red"}}},
      {"line breaks kept", "Selamat malam.\nAda yang bisa\nsaya bantu?", {{"Selamat malam.\nAda yang bisa\nsaya bantu?"}}},
  };
}

}  // namespace

TEST(RichText, TableOfCasesGivesTheExpectedRuns) {
  TextStyle base;
  base.size = 40;
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    const auto runs = RichText::Parse(c.input, base);
    // Must stop the test here, as the loop below indexes both lists with the same counter.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text);
      EXPECT_NEAR(runs[i].style.color.r, c.runs[i].color.r, 1e-3f);
      EXPECT_NEAR(runs[i].style.color.g, c.runs[i].color.g, 1e-3f);
      EXPECT_NEAR(runs[i].style.color.b, c.runs[i].color.b, 1e-3f);
      EXPECT_FLOAT_EQ(runs[i].style.size, c.runs[i].size);
      EXPECT_EQ(runs[i].style.bold, c.runs[i].bold);
      EXPECT_EQ(runs[i].style.italic, c.runs[i].italic);
    }
  }
}

TEST(RichText, StripTagsLeavesOnlyWhatThePlayerReads) {
  EXPECT_EQ(RichText::StripTags("<color=red>Tidak Normal</color> <b>38</b>"), "Tidak Normal 38");
  // The unknown tag is shown to the player, so it is not stripped.
  EXPECT_EQ(RichText::StripTags("<foo>x"), "<foo>x");
}

TEST(RichText, ParsingIntoKeptRunsGivesWhatAFreshParseGives) {
  // Every case parsed into the runs the previous case left: longer and
  // shorter lists, styled and plain, must leave nothing of the one before.
  TextStyle base;
  base.size = 40;
  std::vector<TextRun> kept;
  const auto cases = Cases();
  for (std::size_t i = 0; i < cases.size() * 2; ++i) {
    // Stepping by 7 through 13 cases visits each one twice in the order 0, 7, 1, 8, 2 and so on,
    // so neighbours differ in length and style. The second round also starts from used runs.
    const Case& c = cases[(i * 7) % cases.size()];
    SCOPED_TRACE(c.name);
    RichText::Parse(c.input, base, kept);
    EXPECT_EQ(kept, RichText::Parse(c.input, base));
  }
}
