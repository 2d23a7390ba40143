/*
 * Checks the path from scripted lines and touches, through the input service and the interface, to
 * buttons and back into game actions. The fixture wires both services to one engine, and tests
 * feed input only through the input service. On-screen controls answer a touch by setting control
 * values, which the actions pick up a frame later. That delay is why several tests run an extra
 * frame before reading an action.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/LookArea.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "support/LogCapture.h"
#include "UiFixture.h"

using namespace jm::platform;

namespace {

// The input service first, then the interface: the order the game installs them in.
class UiInput : public ::testing::Test {
 protected:
  UiInput() : input(engine.AddService<Input>()), ui(engine.AddService<UiService>(engine)) {
    ui.SetScreenSize(Vec2(1280, 720));
    canvas = &engine.scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>().referenceResolution = {1280, 720};
  }

  SceneObject& Panel(const char* name, float x, float y, float w, float h, SceneObject* parent = nullptr) {
    auto& o = engine.scene().CreateObject(name, parent ? parent : canvas);
    auto& r = o.AddComponent<LayoutRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.offset = {x, y};
    r.size = {w, h};
    o.AddComponent<Image>();
    return o;
  }

  // Action names in the text are looked up in this fixture's input service. A parse error fails
  // the test, but ASSERT_TRUE returns only from this helper, so the caller's remaining lines still
  // run.
  void Script(const std::string& text) {
    std::string error;
    auto s = ScriptedInput::Parse(text, "test", [this](std::string_view n) { return input.FindAction(n); }, error);
    ASSERT_TRUE(s) << error;
    input.SetScript(std::move(*s));
  }

  Engine engine;
  Input& input;
  UiService& ui;
  SceneObject* canvas = nullptr;
};

}  // namespace

// BtnTidur is clicked once by name on frame 2 and once by the press and release on frames 4 and 5,
// hence 2. The point (500, 130) lies inside both BtnToko and the later sibling Cover, which spans
// x 350 to 750. The unknown name on frame 3 is logged and the script carries on.
TEST_F(UiInput, ScriptedClicksAndPointerLinesReachButtonsThroughTheInputService) {
  jm::test::LogCapture log;
  int sleep = 0, shop = 0;
  Panel("BtnTidur", 100, 100, 200, 80).AddComponent<Button>().onClick.Add([&] { ++sleep; });
  Panel("BtnToko", 400, 100, 200, 80).AddComponent<Button>().onClick.Add([&] { ++shop; });
  Panel("Cover", 350, 0, 400, 400);  // over the shop button
  Script(
      "2 click BtnTidur\n"
      "3 click BtnHilang\n"
      "4 pointer 150 130 down\n"
      "5 pointer 150 130 up\n"
      "6 pointer 500 130 down\n"
      "7 pointer 500 130 up\n");
  for (int i = 0; i < 8; ++i) engine.RunFrame();
  EXPECT_EQ(sleep, 2);
  EXPECT_EQ(shop, 0);  // the cover takes the tap
  EXPECT_TRUE(log.Contains("no active, interactable element named 'BtnHilang'"));
}

TEST_F(UiInput, AScriptedClickOnTheFirstFrameWorksLikeOnEveryOtherFrame) {
  jm::test::LogCapture log;
  int sleep = 0;
  Panel("BtnTidur", 100, 100, 200, 80).AddComponent<Button>().onClick.Add([&] { ++sleep; });
  Script("1 click BtnTidur\n2 click BtnTidur\n");
  // No frame has run before this one, so the click has to find the button without help from an
  // earlier layout pass.
  engine.RunFrame();
  EXPECT_EQ(sleep, 1) << "frame 1";
  engine.RunFrame();
  EXPECT_EQ(sleep, 2);
  EXPECT_FALSE(log.Contains("no interface service"));
}

TEST_F(UiInput, TouchesOnOnScreenControlsDriveTheGamesActions) {
  auto& stick = Panel("Stick", 40, 420, 260, 260).AddComponent<OnScreenStick>();
  stick.movementRange = 100;
  auto& look = Panel("Look", 640, 0, 640, 720).AddComponent<LookArea>();
  // The position is relative to the look area, so the key covers x 1100 to 1200 and y 600 to 700
  // on screen. The touch at (1150, 650) hits it rather than its parent.
  Panel("Tas1", 460, 600, 100, 100, &look.object()).AddComponent<OnScreenButton>().controlPath = "<Keyboard>/1";
  engine.RunFrame();

  input.FeedTouch(10, TouchPhase::Began, {170, 550});   // stick centre
  input.FeedTouch(11, TouchPhase::Began, {900, 300});   // look area
  engine.RunFrame();
  // The finger travels 100 up from the centre, exactly the movement range, so Move reads y = 1.
  // Screen y grows downward while the action's y grows upward.
  input.FeedTouch(10, TouchPhase::Moved, {170, 450});   // full up
  input.FeedTouch(11, TouchPhase::Moved, {940, 290});
  engine.RunFrame();
  engine.RunFrame();  // the actions read what the interface set last frame
  EXPECT_NEAR(input.GetAction("Move").ReadVec2().y, 1.0f, 1e-4f);
  EXPECT_NEAR(input.GetAction("Move").ReadVec2().x, 0.0f, 1e-4f);

  input.FeedTouch(12, TouchPhase::Began, {1150, 650});
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_TRUE(input.GetAction("TasI").IsPressed());
  // Both fingers lift together, so the key and the stick must each release their own control.
  input.FeedTouch(12, TouchPhase::Ended, {1150, 650});
  input.FeedTouch(10, TouchPhase::Ended, {170, 450});
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_FALSE(input.GetAction("TasI").IsPressed());
  EXPECT_NEAR(input.GetAction("Move").ReadVec2().y, 0.0f, 1e-4f);
}

TEST_F(UiInput, ALookDragDrivesTheLookActionFrameByFrameThenReturnsToZero) {
  Panel("Look", 640, 0, 640, 720).AddComponent<LookArea>();
  engine.RunFrame();
  input.FeedTouch(1, TouchPhase::Began, {900, 300});
  engine.RunFrame();
  // Each frame's drag shows in the action on the next frame, y up as mouse motion reads.
  const std::pair<Vec2, Vec2> steps[] = {{{920, 310}, {0, 0}}, {{930, 300}, {20, -10}}, {{930, 300}, {10, 10}}};
  // The first move, from (900, 300) to (920, 310), is expected one row later as (20, -10): delayed
  // by a frame and with y flipped. The last row repeats its position, so the frame after the loop
  // reads zero.
  for (const auto& [to, expected] : steps) {
    input.FeedTouch(1, TouchPhase::Moved, to);
    engine.RunFrame();
    EXPECT_EQ(input.GetAction("Look").ReadVec2(), expected);
  }
  engine.RunFrame();
  EXPECT_EQ(input.GetAction("Look").ReadVec2(), Vec2(0, 0));  // still held, not moving
}
