/*
 * Checks which element a pointer reaches and what that element does with it, covering overlap,
 * groups, dragging, scrolling and on-screen controls. Tests build elements with the shared
 * fixture, run a frame to lay them out, then inject pointer events and run frames so that they
 * take effect. Counters and recorded signals show who received the event. Hits depend on canvas
 * sort order, sibling order, raycast flags and group settings, so tests change one of these and
 * tap the same spot again. Clicks by name go straight to the service without a position.
 */
#include <gtest/gtest.h>

#include "platform/ui/LookArea.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/PointerListener.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiGroup.h"
#include "support/LogCapture.h"
#include "UiFixture.h"

using namespace jm::platform;
using jm::test::UiFixture;

namespace {

class UiPointer : public UiFixture {};

}  // namespace

TEST_F(UiPointer, TapsReachTheTopmostElementThroughOverlappingPanels) {
  int below = 0, above = 0, sibling = 0;
  auto& low = MakeCanvas("Low", 0);
  MakeButton(low, "Below", 100, 100, &below);
  auto& high = MakeCanvas("High", 5);
  auto& panel = MakePanel(high, "Panel", 50, 50, 400, 300);
  MakeButton(panel, "First", 60, 60, &sibling);
  MakeButton(panel, "Second", 60, 60, &above);  // the later sibling is on top
  engine.RunFrame();

  // Below covers x 100 to 300 and y 100 to 180. First and Second sit at the panel's corner plus
  // 60, covering x 110 to 310 and y 110 to 190, so this point is in all three buttons.
  Tap({200, 140});  // inside all of them
  EXPECT_EQ(above, 1);
  EXPECT_EQ(sibling, 0);
  EXPECT_EQ(below, 0);
  EXPECT_TRUE(ui.IsPointerOverUi(kMousePointer));

  // The panel's background catches the tap even where it has no button.
  Tap({440, 330});
  // The point is inside the panel, which ends at (450, 350), but outside its buttons. The total is
  // still the single click from the first tap.
  EXPECT_EQ(below + above + sibling, 1);

  // Raising the low canvas above the other reverses it.
  low.GetComponent<Canvas>()->sortOrder = 10;
  engine.RunFrame();
  Tap({200, 140});
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 1);

  // An element that is not a raycast target lets the tap through.
  low.GetComponent<Canvas>()->sortOrder = 0;
  // Only Second's own image stops catching. First has the same rectangle just beneath it and takes
  // the tap before the panel or the low canvas can.
  panel.FindChild("Second")->GetComponent<Image>()->raycastTarget = false;
  engine.RunFrame();
  Tap({200, 140});
  EXPECT_EQ(sibling, 1);
}

TEST_F(UiPointer, ReleasingOutsideThePressedElementIsNotAClick) {
  int clicks = 0;
  auto& canvas = MakeCanvas("C");
  auto& button = MakeButton(canvas, "Ok", 100, 100, &clicks);
  engine.RunFrame();
  ui.InjectPointer({kMousePointer, {150, 120}, PointerAction::Down});
  // A frame between press and release makes the pressed state visible; Tap would inject both
  // before running one.
  engine.RunFrame();
  EXPECT_TRUE(button.pressed());
  ui.InjectPointer({kMousePointer, {900, 600}, PointerAction::Up});
  engine.RunFrame();
  EXPECT_FALSE(button.pressed());
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointer, EventsArriveInOrderWithEnterAndExit) {
  auto& canvas = MakeCanvas("C");
  auto& listener = MakePanel(canvas, "Area", 100, 100, 300, 300).AddComponent<PointerListener>();
  std::vector<std::string> seen;
  using Sig = Signal<const UiPointerEvent&>;
  const std::pair<Sig*, const char*> all[] = {
      {&listener.onEnter, "enter"}, {&listener.onDown, "down"}, {&listener.onBeginDrag, "begin"},
      {&listener.onDrag, "drag"},   {&listener.onEndDrag, "end"}, {&listener.onUp, "up"},
      {&listener.onClick, "click"}, {&listener.onExit, "exit"}};
  for (const auto& [sig, name] : all)
    sig->Add([&seen, name = std::string(name)](const UiPointerEvent&) {
      // Drag sends several moves, so repeats of the same event in a row are recorded once. The
      // list then shows the order of events and not how many there were.
      if (seen.empty() || seen.back() != name) seen.push_back(name);
    });
  engine.RunFrame();
  // Starts outside the element so that the next move crosses its edge and raises enter.
  ui.InjectPointer({kMousePointer, {50, 50}, PointerAction::Move});
  ui.InjectPointer({kMousePointer, {150, 150}, PointerAction::Move});
  engine.RunFrame();
  Drag({150, 150}, {250, 250});
  ui.InjectPointer({kMousePointer, {1000, 600}, PointerAction::Move});
  engine.RunFrame();
  // Up and click come before the end of the drag. The click still arrives after dragging because
  // the release is inside the pressed element and no scroll view takes the drag over.
  const std::vector<std::string> expected{"enter", "down", "begin", "drag", "up", "click", "end", "exit"};
  EXPECT_EQ(seen, expected);
}

TEST_F(UiPointer, AGroupThatBlocksInputStopsTapsAndOneThatDoesNotLetsThemThrough) {
  int clicks = 0;
  auto& canvas = MakeCanvas("C");
  MakeButton(canvas, "Under", 100, 100, &clicks);
  auto& overlay = MakePanel(canvas, "Overlay", 0, 0, 1280, 720);
  auto& group = overlay.AddComponent<UiGroup>();
  group.alpha = 0;  // invisible yet still in the way, as a faded-out panel with blocking left on
  engine.RunFrame();
  Tap({150, 120});
  EXPECT_EQ(clicks, 0);

  group.blocksInput = false;
  // No frame runs between the change and this tap, so the hit test must use the group's current
  // setting.
  Tap({150, 120});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, ANonInteractableGroupDisablesItsButtonsForTapsAndScriptedClicks) {
  jm::test::LogCapture log;
  int clicks = 0;
  auto& canvas = MakeCanvas("C");
  auto& panel = MakePanel(canvas, "Panel", 0, 0, 600, 400);
  auto& group = panel.AddComponent<UiGroup>();
  auto& button = MakeButton(panel, "BtnTidur", 100, 100, &clicks);
  // Set on the group alone; the button's own flag is left untouched. Taps, clicks by name and the
  // tint must all take the parent group into account.
  group.interactable = false;
  engine.RunFrame();
  Tap({150, 120});
  EXPECT_FALSE(ui.ClickByName("BtnTidur"));
  EXPECT_TRUE(log.Contains("no active, interactable element named 'BtnTidur'"));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.Tint(false), button.disabledColor);

  group.interactable = true;
  engine.RunFrame();
  Tap({150, 120});
  EXPECT_TRUE(ui.ClickByName("BtnTidur"));
  // One click comes from the tap and one from the click by name, both after the group was enabled
  // again.
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointer, ScriptedClickPicksTheFirstActiveInteractableElementOfThatName) {
  jm::test::LogCapture log;
  int hidden = 0, disabled = 0, live = 0;
  auto& canvas = MakeCanvas("C");
  // Three elements share the name Ok. The first is inactive and the second not interactable, so
  // the search has to pass over both and reach the third.
  MakeButton(canvas, "Ok", 0, 0, &hidden).object().SetActive(false);
  MakeButton(canvas, "Ok", 0, 100, &disabled).interactable = false;
  MakeButton(canvas, "Ok", 0, 200, &live);
  auto& toggle = MakePanel(canvas, "Musik", 0, 300, 80, 80).AddComponent<Toggle>();
  engine.RunFrame();
  EXPECT_TRUE(ui.ClickByName("Ok"));
  EXPECT_TRUE(ui.ClickByName("Musik"));
  EXPECT_FALSE(ui.ClickByName("Nothing"));
  EXPECT_EQ(hidden + disabled, 0);
  EXPECT_EQ(live, 1);
  // A click by name works on toggles as well as buttons: it started off, and one click turned it
  // on.
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(log.Count("Scripted click: no active, interactable element named 'Nothing'"), 1);
}

TEST_F(UiPointer, DraggingASliderUnderAPanelEdgeSetsItsValue) {
  auto& canvas = MakeCanvas("C", 0, {1920, 1080});  // scaled: 1280/1920 points per unit
  auto& slider = MakePanel(canvas, "Volume", 300, 300, 600, 60).AddComponent<Slider>();
  float reported = -1;
  slider.onValueChanged.Add([&](float v) { reported = v; });
  auto& cover = MakePanel(canvas, "Cover", 750, 0, 600, 1080);  // covers the slider's right end
  engine.RunFrame();
  // Turns canvas units into screen points, since injected positions are in points. For example,
  // 300 units become 200 points.
  const float k = 1280.0f / 1920.0f;
  // The track starts at 300 and is 600 wide, so ending at 600 gives (600 - 300) / 600 = 0.5.
  Drag(Vec2(300, 330) * k, Vec2(600, 330) * k);  // to the middle
  EXPECT_NEAR(slider.value(), 0.5f, 0.01f);
  EXPECT_NEAR(reported, 0.5f, 0.01f);

  // A press on the cover does not reach the slider below it.
  Tap(Vec2(850, 330) * k);
  EXPECT_NEAR(slider.value(), 0.5f, 0.01f);
  cover.SetActive(false);
  Tap(Vec2(850, 330) * k);
  // With the cover inactive the same press reaches the track and sets the value at once, without a
  // drag: 850 - 300 = 550 of 600.
  EXPECT_NEAR(slider.value(), 550.0f / 600.0f, 0.01f);
}

TEST_F(UiPointer, ADragInAScrollViewScrollsInsteadOfClickingTheButtonUnderIt) {
  int clicks = 0;
  auto& canvas = MakeCanvas("C");
  auto& view = MakePanel(canvas, "List", 100, 100, 400, 300);
  auto& scroll = view.AddComponent<ScrollView>();
  auto& content = MakeRect(view, "Content", 0, 0, 400, 1000);
  // The view scrolls only what this points at. The content is 1000 high in a view of 300, which
  // leaves 700 to scroll.
  scroll.content = content.GetComponent<LayoutRect>();
  MakeButton(content, "Row", 0, 0, &clicks);
  MakeButton(content, "FarRow", 0, 900, nullptr);
  engine.RunFrame();
  Drag({200, 300}, {200, 120});  // starts on the first row's area, moves up by 180
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(scroll.offset.y, 180, 0.01f);
  // Scrolled past the end it stops at the content's overflow.
  Drag({200, 390}, {200, 110}, 10);
  // Each of these drags moves 280. From 180 the offset goes to 460, then would reach 740 but is
  // held at 700, and the third changes nothing.
  Drag({200, 390}, {200, 110}, 10);
  Drag({200, 390}, {200, 110}, 10);
  EXPECT_NEAR(scroll.offset.y, 700, 0.01f);
  // Rows scrolled out of the viewport cannot be hit.
  EXPECT_EQ(ui.ElementAt({200, 80}), nullptr);
  // At offset 700 this point shows content y 720, between Row, which ends at 80, and FarRow, which
  // starts at 900.
  Tap({200, 120});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointer, OnScreenStickButtonAndLookAreaFeedControlsFromTwoFingers) {
  auto& canvas = MakeCanvas("Controls");
  auto& stick = MakePanel(canvas, "Stick", 40, 420, 260, 260).AddComponent<OnScreenStick>();
  stick.movementRange = 100;
  stick.controlPath = "<Gamepad>/leftStick";
  auto& look = MakePanel(canvas, "Look", 640, 0, 640, 720).AddComponent<LookArea>();
  // Full transparency must not stop the area from catching touches.
  look.object().GetComponent<Image>()->color = Color::Clear();
  auto& key = MakePanel(look.object(), "Slot1", 500, 600, 100, 100).AddComponent<OnScreenButton>();
  key.controlPath = "<Keyboard>/1";
  std::vector<std::pair<std::string, Vec2>> sent;
  // Records each control change in order, so the end of the test can check which one came last.
  ui.onControl.Add([&](const std::string& p, Vec2 v) { sent.emplace_back(p, v); });
  engine.RunFrame();

  // Finger 0 pushes the stick right and up; finger 1 drags the look area.
  ui.InjectPointer({0, {170, 550}, PointerAction::Down});
  ui.InjectPointer({1, {900, 300}, PointerAction::Down});
  engine.RunFrame();
  ui.InjectPointer({0, {220, 500}, PointerAction::Move});
  // Now 200 to the right of the centre, twice the movement range, so the value is clamped to 1.
  // Both moves fall in one frame and the later one decides the stick's position.
  ui.InjectPointer({0, {370, 550}, PointerAction::Move});
  ui.InjectPointer({1, {910, 300}, PointerAction::Move});
  ui.InjectPointer({1, {930, 295}, PointerAction::Move});
  engine.RunFrame();
  EXPECT_NEAR(stick.value().x, 1.0f, 1e-4f);  // clamped to the unit circle
  EXPECT_NEAR(ui.ControlValue("<Gamepad>/leftStick").x, 1.0f, 1e-4f);
  EXPECT_TRUE(ui.IsPointerOverUi(0));
  // The two moves add up: from (900, 300) to (930, 295) is (30, -5), with y still growing
  // downward. Taking the delta also clears it, so a second call returns zero.
  const Vec2 d = look.TakeDelta();
  EXPECT_NEAR(d.x, 30, 1e-4f);
  EXPECT_NEAR(d.y, -5, 1e-4f);
  EXPECT_EQ(look.TakeDelta(), Vec2(0, 0));
  ui.InjectPointer({0, {370, 550}, PointerAction::Up});
  ui.InjectPointer({1, {930, 295}, PointerAction::Up});
  engine.RunFrame();
  EXPECT_EQ(stick.value(), Vec2(0, 0));

  // The key button inside the look area presses "<Keyboard>/1" while held.
  ui.InjectPointer({2, {1190, 650}, PointerAction::Down});
  engine.RunFrame();
  EXPECT_TRUE(key.held());
  EXPECT_EQ(ui.ControlValue("<Keyboard>/1").x, 1.0f);
  ui.InjectPointer({2, {1190, 650}, PointerAction::Up});
  engine.RunFrame();
  EXPECT_EQ(ui.ControlValue("<Keyboard>/1").x, 0.0f);
  ASSERT_FALSE(sent.empty());
  // Releasing the key must be reported through the signal too, which makes it the last entry,
  // after the stick's changes.
  EXPECT_EQ(sent.back().first, "<Keyboard>/1");
}
