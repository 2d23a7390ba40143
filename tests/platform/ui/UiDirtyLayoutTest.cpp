/*
 * Checks that the interface is laid out once after a change and not at all while nothing changes.
 * The fixture builds a small tree and runs one frame to settle it; the tests then read the
 * layout's pass counter around further frames. The table of changes works on one shared tree, so
 * each row starts from what the rows before it left.
 */
#include <functional>
#include <string>

#include "platform/ui/BoxLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiGroup.h"

namespace jm::test {
namespace {

using namespace jm::platform;

// A canvas with a panel holding a vertical list of two rows, a slider with a
// fill, and a scrolling box; the interface phase lays it out only when
// something it reads changed.
class UiDirtyLayoutTest : public UiFixture {
 protected:
  void SetUp() override {
    SceneObject& canvas = MakeCanvas("Canvas");
    panel = &MakePanel(canvas, "Panel", 100, 100, 400, 300);
    group = &panel->AddComponent<UiGroup>();
    SceneObject& list = MakeRect(*panel, "List", 0, 0, 400, 200);
    box = &list.AddComponent<BoxLayout>();
    row0 = &MakePanel(list, "Row0", 0, 0, 400, 50);
    row1 = &MakePanel(list, "Row1", 0, 0, 400, 50);
    SceneObject& slider = MakePanel(*panel, "Slider", 0, 250, 400, 20);
    // The local object hides the member of the same name, hence the "this".
    this->slider = &slider.AddComponent<Slider>();
    fill = &MakePanel(slider, "Fill", 0, 0, 0, 20);
    // With both anchors at the left edge the fill starts with no width; the slider widens it by
    // way of fillRect.
    fill->GetComponent<LayoutRect>()->anchorMax = {0, 1};
    this->slider->fillRect = fill->GetComponent<LayoutRect>();
    // Does the first layout now, so the tests do not count it as theirs.
    engine.RunFrame();
  }
  // Counts layout passes since the start. Only differences mean anything, so tests take a value
  // first and compare with it.
  std::uint64_t Passes() const { return ui.layout().passes(); }
  UiRect RectOf(SceneObject& o) const { return o.GetComponent<LayoutRect>()->rect(); }

  SceneObject *panel = nullptr, *row0 = nullptr, *row1 = nullptr, *fill = nullptr;
  UiGroup* group = nullptr;
  BoxLayout* box = nullptr;
  Slider* slider = nullptr;
};

TEST_F(UiDirtyLayoutTest, AnUnchangedInterfaceIsNotLaidOutAgain) {
  const std::uint64_t before = Passes();
  const UiRect r = RectOf(*row1);
  for (int i = 0; i < 30; ++i) engine.RunFrame();
  EXPECT_EQ(Passes(), before);
  EXPECT_EQ(RectOf(*row1).y, r.y);
  // A look-up needs current positions but must not force a pass when they are current already.
  ASSERT_TRUE(ui.LocateByName("Row1"));  // a look-up on an unchanged interface
  EXPECT_EQ(Passes(), before);
}

TEST_F(UiDirtyLayoutTest, EachChangeOfWhatTheLayoutReadsIsLaidOutOnTheNextFrame) {
  // Row order matters, as the numbers add up: with the panel at y 100, Row1 lies at 180 once Row0
  // is 80 high, at 190 with the spacing of 10, and back at 100 when Row0 is hidden, which takes
  // its spacing along. Later, half scale makes the 50-high Row1 25 high, and a value of 0.5 fills
  // 200 of 400 units.
  const struct {
    const char* what;
    std::function<void()> change;
    std::function<bool()> seen;
  } cases[] = {
      {"a rectangle's offset", [&] { panel->GetComponent<LayoutRect>()->offset.x = 150; },
       [&] { return RectOf(*row0).x == 150; }},
      {"a size in a list", [&] { row0->GetComponent<LayoutRect>()->size.y = 80; },
       [&] { return RectOf(*row1).y == 100 + 80; }},
      {"the list's spacing", [&] { box->spacing = 10; }, [&] { return RectOf(*row1).y == 100 + 80 + 10; }},
      {"an element hidden", [&] { row0->SetActive(false); }, [&] { return RectOf(*row1).y == 100; }},
      {"a new element", [&] { MakePanel(*row0->parent(), "Row2", 0, 0, 400, 30); },
       [&] { return ui.layout().NodeOf(engine.scene().Find("Row2")) >= 0; }},
      {"a scale animation", [&] { panel->transform().SetLocalScale({0.5f, 0.5f, 1}); },
       [&] { return ui.LocateByName("Row1")->height == 25; }},
      {"a group's alpha", [&] { group->alpha = 0.25f; },
       [&] { return ui.layout().nodes()[ui.layout().NodeOf(row1)].alpha == 0.25f; }},
      {"a slider's value", [&] { slider->SetValue(0.5f); }, [&] { return RectOf(*fill).width == 200; }},
      {"the screen's size", [&] { ui.SetScreenSize(Vec2(640, 360)); },
       [&] { return ui.LocateByName("Panel")->x == 75; }},  // 150 canvas units at half scale
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t before = Passes();
    c.change();
    engine.RunFrame();
    // Exactly one: none would mean the change went unnoticed, and two that the layout marked
    // itself as changed while it ran.
    EXPECT_EQ(Passes(), before + 1);
    EXPECT_TRUE(c.seen());
    engine.RunFrame();
    // Also shows that the look-ups in seen() caused no pass of their own.
    EXPECT_EQ(Passes(), before + 1);  // and once only
  }
}

}  // namespace
}  // namespace jm::test
