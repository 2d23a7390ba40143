/*
 * Checks where the layout puts elements, from anchors and automatic layouts to scaled panels,
 * world-space canvases and copied sliders. Each test builds a small tree, runs a frame so the
 * layout is computed, and compares rectangles with values worked out by hand. Layout rectangles
 * are in canvas units and ignore an element's own scale, while a node's visual rectangle includes
 * it. Changes to the screen, camera or components need another frame before the results are read.
 */
#include <gtest/gtest.h>

#include "platform/ui/BoxLayout.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Slider.h"
#include "platform/window/Window.h"
#include "UiFixture.h"

using namespace jm::platform;
using jm::test::UiFixture;

namespace {

class UiLayout : public UiFixture {};

// Requires a LayoutRect on the object, since the pointer is dereferenced unchecked. The result is
// current only as of the last layout pass.
UiRect RectOf(const SceneObject& o) { return o.GetComponent<LayoutRect>()->rect(); }

void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace

TEST_F(UiLayout, AnchorsPivotOffsetAndSizePlaceElementsInTheScaledCanvas) {
  // A 1920x1080 design on a 1280x720 screen: canvas units stay 1920x1080.
  auto& canvas = MakeCanvas("C", 0, {1920, 1080});
  canvas.AddComponent<LayoutRect>();
  auto& stretched = engine.scene().CreateObject("Bg", &canvas);
  stretched.AddComponent<LayoutRect>().Stretch();
  auto& corner = engine.scene().CreateObject("Money", &canvas);
  auto& lr = corner.AddComponent<LayoutRect>();
  lr.anchorMin = lr.anchorMax = {1, 0};  // top-right
  lr.pivot = {1, 0};
  // Measured from the anchor at (1920, 0) to the pivot, the element's own top-right corner. Its
  // right edge lands at 1900 and, being 300 wide, its left edge at 1600.
  lr.offset = {-20, 20};
  lr.size = {300, 80};
  auto& band = engine.scene().CreateObject("Band", &canvas);
  auto& blr = band.AddComponent<LayoutRect>();
  blr.anchorMin = {0, 1};
  blr.anchorMax = {1, 1};  // bottom edge, full width
  blr.pivot = {0.5f, 1};
  // Between separated anchors the size is added to the anchor span: 1920 - 100 = 1820 wide.
  // Vertically the anchors coincide, so 120 is the plain height, and the bottom pivot puts the top
  // at 1080 - 120 = 960.
  blr.size = {-100, 120};  // 50 in from each side
  engine.RunFrame();
  ExpectRect(RectOf(canvas), 0, 0, 1920, 1080);
  ExpectRect(RectOf(stretched), 0, 0, 1920, 1080);
  ExpectRect(RectOf(corner), 1600, 20, 300, 80);
  ExpectRect(RectOf(band), 50, 960, 1820, 120);
  EXPECT_NEAR(ui.layout().canvases()[0].scale, 1280.0f / 1920.0f, 1e-5f);

  // The screen's aspect changes: the width-match canvas keeps 1920 units across.
  ui.SetScreenSize(Vec2(1000, 1000));
  // Matching width alone gives a scale of 1000 / 1920, so the 1000-point height becomes 1920
  // canvas units.
  canvas.GetComponent<Canvas>()->matchWidthOrHeight = 0;
  engine.RunFrame();
  ExpectRect(RectOf(canvas), 0, 0, 1920, 1920);
}

TEST_F(UiLayout, NoWindowMeans1280x720) {
  // Clears the fixture's fixed size. With no current window to ask either, the service falls back
  // to its default.
  ui.SetScreenSize(std::nullopt);
  ASSERT_EQ(Window::Current(), nullptr);
  EXPECT_EQ(ui.screenSize(), Vec2(1280, 720));
}

TEST_F(UiLayout, VerticalHorizontalAndGridLayoutsLineUpActiveChildren) {
  auto& canvas = MakeCanvas("C");
  auto& list = MakeRect(canvas, "List", 100, 100, 400, 0);
  auto& box = list.AddComponent<BoxLayout>();
  // Takes 10 from each side and 20 from top and bottom. Rows become 400 - 20 = 380 wide and start
  // at y 120, then every 60 + 5 = 65 units. The list's own height of 0 is replaced by the fitted
  // 230, and the inactive row adds neither height nor spacing.
  box.padding = {10, 20, 10, 20};
  box.spacing = 5;
  box.fitContent = true;
  SceneObject* rows[3];
  for (int i = 0; i < 3; ++i) rows[i] = &MakeRect(list, "Row", 0, 0, 50, 60);
  auto& hidden = MakeRect(list, "Hidden", 0, 0, 50, 60);
  hidden.SetActive(false);

  auto& bar = MakeRect(canvas, "Bar", 0, 600, 1280, 100);
  auto& hbox = bar.AddComponent<BoxLayout>();
  hbox.axis = LayoutAxis::Horizontal;
  hbox.childAlignment = TextAlign::Center;  // the block of slots centred
  // Keeps the slots' own height of 80, centred in the bar at y 600 + (100 - 80) / 2 = 610. Along
  // the bar, the 200-unit block starts at (1280 - 200) / 2 = 540.
  hbox.stretchAcross = false;
  SceneObject* slots[2] = {&MakeRect(bar, "S", 0, 0, 100, 80), &MakeRect(bar, "S", 0, 0, 100, 80)};

  auto& shop = MakeRect(canvas, "Shop", 600, 0, 330, 400);
  auto& grid = shop.AddComponent<GridLayout>();
  grid.cellSize = {100, 100};
  // Three columns need 3 * 100 + 2 * 10 = 320, and a fourth would need 430, so the fourth item
  // wraps to y 110. The cell size overrides the items' own 1x1.
  grid.spacing = {10, 10};
  SceneObject* cells[4];
  for (auto& c : cells) c = &MakeRect(shop, "Item", 0, 0, 1, 1);
  engine.RunFrame();

  ExpectRect(RectOf(list), 100, 100, 400, 20 + 60 * 3 + 5 * 2 + 20);
  for (int i = 0; i < 3; ++i) ExpectRect(RectOf(*rows[i]), 110, 120 + 65.0f * i, 380, 60);
  ExpectRect(RectOf(*slots[0]), 540, 610, 100, 80);
  ExpectRect(RectOf(*slots[1]), 640, 610, 100, 80);
  ExpectRect(RectOf(*cells[2]), 820, 0, 100, 100);  // three columns fit 330
  ExpectRect(RectOf(*cells[3]), 600, 110, 100, 100);
}

TEST_F(UiLayout, ScaleAnimationsScaleTheSeenAndHitRectangleAboutThePivot) {
  int clicks = 0;
  auto& canvas = MakeCanvas("C");
  auto& panel = MakePanel(canvas, "Panel", 240, 160, 800, 400);
  panel.GetComponent<LayoutRect>()->pivot = {0.5f, 0.5f};
  // Moving the pivot to the centre would shift the panel, so the offset moves with it: 240 + 400 =
  // 640 and 160 + 200 = 360. Half scale about that point gives 400x200 at (440, 260), and the
  // button shrinks to x 440 to 540, y 260 to 300.
  panel.GetComponent<LayoutRect>()->offset = {640, 360};
  MakeButton(panel, "Edge", 0, 0, &clicks);  // top-left corner of the panel
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  engine.RunFrame();
  const UiNode& node = ui.layout().nodes()[ui.layout().NodeOf(&panel)];
  ExpectRect(node.visual, 440, 260, 400, 200);
  ExpectRect(RectOf(panel), 240, 160, 800, 400);  // the layout rectangle is unscaled
  Tap({250, 170});  // where the button would be unscaled
  EXPECT_EQ(clicks, 0);
  Tap({460, 280});  // where it is seen
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiLayout, AWorldCanvasTurnsToFaceTheCameraAndKeepsItsTextAtCanvasSize) {
  auto& sign = engine.scene().CreateObject("LabelSumur");
  sign.transform().SetLocalPosition({3, 1, 0});
  sign.transform().SetLocalScale(Vec3(0.005f));  // 400 canvas units across = 2 m
  auto& canvas = sign.AddComponent<Canvas>();
  canvas.space = CanvasSpace::World;
  canvas.faceCamera = true;
  sign.AddComponent<LayoutRect>().size = {400, 100};
  auto& label = MakeRect(sign, "Text", 0, 0, 400, 100).AddComponent<Text>();
  label.text = "Sumur";
  ui.SetCameraPosition(Vec3(0, 1.7f, -5));
  engine.RunFrame();
  // The full direction is (3, -0.7, 5); its height is dropped so that the sign turns but does not
  // tilt.
  const Vec3 away = glm::normalize(Vec3(3, 0, 5));  // from the camera to the sign, level
  EXPECT_NEAR(glm::dot(sign.transform().forward(), away), 1.0f, 1e-4f);
  const UiDrawList& list = ui.BuildDrawList();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_TRUE(list.batches[0].world);
  // Six indices make one quad, and "Sumur" has five letters.
  EXPECT_EQ(list.indices.size() / 6, 5u);
  // Straight above the sign there is no level direction: it keeps its turn.
  ui.SetCameraPosition(Vec3(3, 5, 0));
  engine.RunFrame();
  EXPECT_NEAR(glm::dot(sign.transform().forward(), away), 1.0f, 1e-4f);
}

TEST_F(UiLayout, ACopiedSliderMovesItsOwnFillNotTheTemplates) {
  auto& canvas = MakeCanvas("C");
  auto& track = MakePanel(canvas, "Volume", 0, 0, 400, 40);
  auto& slider = track.AddComponent<Slider>();
  auto& fill = MakePanel(track, "Fill", 0, 0, 0, 0);
  fill.GetComponent<LayoutRect>()->Stretch();
  slider.fillRect = fill.GetComponent<LayoutRect>();
  // The copy's fillRect has to point at the copied Fill. If it still pointed at the template's,
  // both SetValue calls would move one fill and the other would never follow. With a 400-wide
  // track, 0.25 gives 100 and 0.75 gives 300.
  SceneObject& copy = engine.scene().Instantiate(track, &canvas);
  copy.GetComponent<Slider>()->SetValue(0.25f);
  slider.SetValue(0.75f);
  engine.RunFrame();
  EXPECT_NEAR(RectOf(*copy.FindChild("Fill")).width, 100, 1e-3f);
  EXPECT_NEAR(RectOf(fill).width, 300, 1e-3f);
}
