/*
 * Checks what the interface sends to be drawn: how quads are grouped into batches, what is left
 * out, and the position, colour and fill of vertices. The tests build elements on a canvas, run a
 * frame to lay them out, then read BuildDrawList. Panels and letters are four vertices and six
 * indices each, so counts and vertex offsets can be worked out from the number of panels and
 * letters. Parents come before what they hold, which fixes the index of each element's first
 * vertex.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/UiGroup.h"
#include "UiFixture.h"

using namespace jm::platform;
using jm::test::UiFixture;

namespace {

class UiDraw : public UiFixture {};

// Two triangles of three indices make a quad.
std::size_t Quads(const UiDrawList& l) { return l.indices.size() / 6; }

}  // namespace

TEST_F(UiDraw, PanelsAndTextsOfOneCanvasShareOneBatch) {
  auto& canvas = MakeCanvas("C");
  for (int i = 0; i < 5; ++i) {
    auto& p = MakePanel(canvas, "P", 10.0f + i * 200, 10, 180, 100);
    p.GetComponent<Image>()->cornerRadius = 16;
    auto& t = MakeRect(p, "T", 0, 0, 180, 100).AddComponent<Text>();
    // The space is measured but has no quad, and the bold letter comes from another face yet stays
    // in the same batch.
    t.text = "Hari <b>1</b>";
  }
  engine.RunFrame();
  const UiDrawList& list = ui.BuildDrawList();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(Quads(list), 5u * (1 + 5));  // a panel and five letters each ("Hari1")
  EXPECT_EQ(list.batches[0].indexCount, list.indices.size());
  // Vertex 0 belongs to the first panel, as a panel is drawn before its text.
  EXPECT_FLOAT_EQ(list.vertices[0].radius, 16);

  // A second canvas and a sprite each need their own batch.
  auto& top = MakeCanvas("Top", 1);
  // The later canvas is drawn on top, so the sprite's batch is the second one.
  MakePanel(top, "Icon", 0, 0, 64, 64).GetComponent<Image>()->sprite = "koin";
  engine.RunFrame();
  EXPECT_EQ(ui.BuildDrawList().batches.size(), 2u);
  EXPECT_EQ(ui.BuildDrawList().batches[1].sprite, "koin");
}

TEST_F(UiDraw, AFullScreenBackdropHasABatchOfItsOwnSoItPaysOnlyForItsColour) {
  auto& canvas = MakeCanvas("C");
  // Covers the whole canvas. It could join the boxes by draw order, but would then be drawn with
  // the features they need over every pixel of the screen.
  MakePanel(canvas, "Backdrop", 0, 0, 1280, 720);
  for (int i = 0; i < 2; ++i) {
    auto& box = MakePanel(canvas, "Box", 100.0f + i * 400, 200, 300, 150);
    box.GetComponent<Image>()->cornerRadius = 20;
    MakeRect(box, "T", 0, 0, 300, 150).AddComponent<Text>().text = "Tanya";
  }
  engine.RunFrame();
  const UiDrawList& list = ui.BuildDrawList();
  // In drawing order: the backdrop alone, then the boxes with their words.
  ASSERT_EQ(list.batches.size(), 2u);
  EXPECT_EQ(list.batches[0].indexCount, 6u);
  // No flag set: the backdrop uses neither the glyph atlas nor rounded corners.
  EXPECT_EQ(list.batches[0].needs, 0);
  // Two boxes, each one panel and the five letters of "Tanya": 12 quads or 72 indices. The flags
  // of a batch are the sum of what its panels and letters need.
  EXPECT_EQ(list.batches[1].indexCount, 6u * 2 * (1 + 5));
  EXPECT_EQ(list.batches[1].needs, kUiAtlas | kUiRounded);
}

TEST_F(UiDraw, ZeroSizeRectsAndInvisibleGroupsDrawNothingAndCatchNothing) {
  auto& canvas = MakeCanvas("C");
  auto& empty = MakePanel(canvas, "Empty", 100, 100, 0, 50);
  auto& label = MakeRect(canvas, "Label", 300, 100, 0, 0).AddComponent<Text>();
  label.text = "Tidak terlihat";
  // Made a target on purpose: only its lack of size may keep it from being hit.
  label.raycastTarget = true;
  auto& faded = MakePanel(canvas, "Faded", 500, 100, 100, 100);
  faded.AddComponent<UiGroup>().alpha = 0;
  engine.RunFrame();
  EXPECT_EQ(Quads(ui.BuildDrawList()), 0u);
  EXPECT_EQ(ui.ElementAt({100, 120}), nullptr);
  EXPECT_EQ(ui.ElementAt({300, 100}), nullptr);
  EXPECT_EQ(ui.ElementAt({550, 150}), &faded);  // invisible yet blocking, as asked

  // The same two elements with a real size are drawn, so size was what held them back. The faded
  // panel still adds nothing.
  empty.GetComponent<LayoutRect>()->size.x = 40;
  label.object().GetComponent<LayoutRect>()->size = {400, 60};
  engine.RunFrame();
  EXPECT_EQ(Quads(ui.BuildDrawList()), 1u + 13u);  // the panel, "Tidakterlihat"
}

TEST_F(UiDraw, TextFadesAndRichColoursMultiplyTheElementAlpha) {
  auto& canvas = MakeCanvas("C");
  auto& text = MakeRect(canvas, "T", 0, 0, 600, 100).AddComponent<Text>();
  text.text = "a<color=red>b</color>";
  text.color = {1, 1, 1, 0.5f};
  engine.RunFrame();
  // Two letters give eight vertices: "a" starts at 0 and "b" at 4. Red takes the green out of "b",
  // while its alpha still comes from the element.
  const auto& v = ui.BuildDrawList().vertices;
  ASSERT_EQ(v.size(), 8u);
  EXPECT_FLOAT_EQ(v[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(v[4].color.a, 0.5f);
  EXPECT_FLOAT_EQ(v[4].color.g, 0.0f);
}

TEST_F(UiDraw, AShadowedTextDrawsItsShadowFirstOffsetAndFadingWithIt) {
  auto& canvas = MakeCanvas("C");
  auto& text = MakeRect(canvas, "T", 0, 0, 600, 100).AddComponent<Text>();
  text.text = "ab";
  engine.RunFrame();
  // A copy, because the list is built again below and these positions are needed for comparison.
  const std::vector<UiVertex> plain = ui.BuildDrawList().vertices;
  ASSERT_EQ(plain.size(), 8u);
  text.shadowColor = {0, 0, 0, 0.8f};
  text.shadowOffset = {3, 3};
  text.color = {1, 1, 1, 0.5f};
  engine.RunFrame();
  const auto& v = ui.BuildDrawList().vertices;
  // Twice as many: the shadow's eight vertices come first, so that the letters at 8 to 15 cover
  // it.
  ASSERT_EQ(v.size(), 16u);
  for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_TRUE(v[8 + i].position == plain[i].position);  // letters stay put
  EXPECT_GT(v[0].position.x, v[8].position.x);  // the shadow lies right of and below the letter
  EXPECT_GT(v[0].position.y, v[8].position.y);
  EXPECT_FLOAT_EQ(v[0].color.r, 0);
  // The shadow's own alpha times that of the text: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(v[0].color.a, 0.8f * 0.5f);
  EXPECT_FLOAT_EQ(v[8].color.a, 0.5f);
}

TEST_F(UiDraw, AutoSizedLabelsReadPreferredSizes) {
  auto& canvas = MakeCanvas("C");
  auto& label = MakeRect(canvas, "Nama", 0, 0, 200, 50).AddComponent<Text>();
  label.text = "Pak Budi";
  // No frame has run yet, so the size has to be measured on request, and measured anew once the
  // text changes.
  const float shortWidth = label.preferredWidth();
  label.text = "Pak Budi Santoso";
  EXPECT_GT(label.preferredWidth(), shortWidth);
  const float oneLine = label.preferredHeight();
  engine.RunFrame();  // the 200-unit box now wraps the longer name
  // The preferred width is that of the unwrapped text and so may exceed the box, while the
  // preferred height follows the wrapping and doubles.
  EXPECT_GT(label.preferredWidth(), 200);
  EXPECT_NEAR(label.preferredHeight(), 2 * oneLine, 1.0f);
}

TEST_F(UiDraw, HostileTextsLayOutAndDrawWithoutBreakingAnything) {
  auto& canvas = MakeCanvas("C");
  std::string deep;
  // 1000 tags opened and none closed, to strain whatever keeps track of open styles.
  for (int i = 0; i < 500; ++i) deep += "<b><color=red>";
  deep += "dalam";
  // Broken tags, sizes that are negative, huge or zero, bytes that are no UTF-8, control
  // characters, one very long word without a space, and closing tags with nothing open.
  const std::vector<std::string> texts = {
      "<<<>>>", "<color=#12345>x", "<size=-5>x", "<size=1e9>x", "<size=0%>nol", "\xff\xfe\xc3", "a\tb\r\nc",
      deep, std::string(3000, 'W'), "<size=400>Besar</size>", "</color></size></b></i>",
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto& t = MakeRect(canvas, "T", 0, static_cast<float>(i) * 60, 300, 60).AddComponent<Text>();
    t.text = texts[i];
  }
  engine.RunFrame();
  const UiDrawList& list = ui.BuildDrawList();
  EXPECT_GT(list.indices.size(), 0u);
  for (const auto& v : list.vertices) {
    // A size of zero or 1e9 could turn into an infinite or undefined coordinate through a division
    // or an overflow.
    EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
  }
}

TEST_F(UiDraw, NestedGroupsMultiplyAlphaAndFillAmountsCutTheImage) {
  auto& canvas = MakeCanvas("C");
  auto& outer = MakeRect(canvas, "Outer", 0, 0, 1280, 720);
  outer.AddComponent<UiGroup>().alpha = 0.5f;
  auto& inner = MakeRect(outer, "Inner", 0, 0, 1280, 720);
  inner.AddComponent<UiGroup>().alpha = 0.5f;
  auto& water = *MakePanel(inner, "Water", 100, 100, 400, 40).GetComponent<Image>();
  water.color = Color::White();
  water.fill = ImageFill::Horizontal;
  water.fillAmount = 0.25f;
  auto& clock = *MakePanel(inner, "Clock", 600, 100, 100, 100).GetComponent<Image>();
  clock.fill = ImageFill::Radial;
  clock.fillAmount = 0.5f;
  engine.RunFrame();
  const auto& v = ui.BuildDrawList().vertices;
  ASSERT_EQ(v.size(), 8u);
  // The two groups multiply: 0.5 * 0.5 = 0.25, as white has an alpha of 1.
  EXPECT_FLOAT_EQ(v[0].color.a, 0.25f);
  EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, 100);  // a quarter of 400
  // A radial fill is passed on in the vertices, while a horizontal one makes the quad itself
  // narrower.
  EXPECT_FLOAT_EQ(v[4].fill, 0.5f);
  EXPECT_FLOAT_EQ(v[5].position.x - v[4].position.x, 100);  // radial keeps the whole quad
}

// Making a text's room ahead of time lays out a stand-in and goes back: the
// player sees the same letters in the same places, measured the same, before
// and after, whatever the text held (rich, wrapped, empty).
TEST_F(UiDraw, MakingATextsRoomChangesNothingDrawnOrMeasured) {
  auto& canvas = MakeCanvas("C");
  auto& t = MakeRect(canvas, "T", 20, 20, 300, 200).AddComponent<Text>();
  // Rich text that wraps, then none, then a short one, all in the same element, so each round also
  // starts with the room made before.
  for (const char* text : {"Kamu <color=red>Salah</color>!, Dia <b>Wanita Hantu</b> -Rp3.600", "", "Hari 1"}) {
    SCOPED_TRACE(text);
    t.text = text;
    engine.RunFrame();
    // Taken by value: the next build may refill the list that the reference points to.
    const UiDrawList before = ui.BuildDrawList();
    const std::vector<TextRun> runs = t.runs();
    const float width = t.preferredWidth(), height = t.preferredHeight();
    t.MakeRoomFor(400);
    EXPECT_EQ(t.text, text);
    EXPECT_EQ(t.runs(), runs);
    EXPECT_EQ(t.preferredWidth(), width);
    EXPECT_EQ(t.preferredHeight(), height);
    engine.RunFrame();
    const UiDrawList& after = ui.BuildDrawList();
    ASSERT_EQ(after.vertices.size(), before.vertices.size());
    for (std::size_t i = 0; i < after.vertices.size(); ++i) {
      // Compared exactly, with no tolerance: the text must be laid out again to the same values,
      // and the same uv means the same place in the glyph atlas.
      EXPECT_EQ(after.vertices[i].position, before.vertices[i].position);
      EXPECT_EQ(after.vertices[i].uv, before.vertices[i].uv);
    }
  }
}
