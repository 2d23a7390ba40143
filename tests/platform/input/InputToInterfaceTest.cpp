/*
 * Plays a script of pointer and click commands through a running engine and checks the frames on
 * which a button's callback and an action react. Input hands the scripted pointers and clicks to
 * the interface, whose on-screen button feeds a key back to Input. That way round costs a frame,
 * so the action follows the pointer by one.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/UiService.h"
#include "support/LogCapture.h"

using namespace jm::platform;

namespace {

// With anchors and pivot at zero, the offset places the element's corner: "Tas Slot 2" at x = 200
// spans 200 to 300, and the scripted pointer at 250, 50 hits its middle.
SceneObject& Element(Scene& scene, SceneObject& parent, const std::string& name, Vec2 at) {
  auto& o = scene.CreateObject(name, &parent);
  auto& r = o.AddComponent<LayoutRect>();
  r.anchorMin = r.anchorMax = r.pivot = {0, 0};
  r.offset = at;
  r.size = {100, 100};
  o.AddComponent<Image>();
  return o;
}

}  // namespace

TEST(InputToInterface, ScriptedPointersAndClicksReachTheInterfaceAndOnScreenKeysReachTheActions) {
  jm::test::LogCapture log;
  Engine engine;
  auto& input = engine.AddService<Input>();
  auto& ui = engine.AddService<UiService>(engine);
  // Same size as the canvas's reference resolution, so script coordinates and layout units agree
  // without scaling.
  ui.SetScreenSize(Vec2(1280, 720));
  auto& canvas = engine.scene().CreateObject("Canvas");
  canvas.AddComponent<Canvas>().referenceResolution = {1280, 720};
  int clicks = 0;
  Element(engine.scene(), canvas, "Mulai", {0, 0}).AddComponent<Button>().onClick.Add([&] { ++clicks; });
  Element(engine.scene(), canvas, "Tas Slot 2", {200, 0}).AddComponent<OnScreenButton>().controlPath = "<Keyboard>/2";

  std::string error;
  auto script = ScriptedInput::Parse("1 pointer 50 50 down\n2 pointer 50 50 up\n3 click Mulai\n"
                                     "4 pointer 250 50 down\n6 pointer 250 50 up\n7 click Tidak Ada\n",
                                     "in.txt", [&](std::string_view n) { return input.FindAction(n); }, error);
  ASSERT_TRUE(script) << error;
  input.SetScript(std::move(*script));
  std::vector<int> tasPressed, tasReleased;
  for (int f = 1; f <= 8; ++f) {
    engine.RunFrame();
    if (input.GetAction("TasII").WasPressedThisFrame()) tasPressed.push_back(f);
    if (input.GetAction("TasII").WasReleasedThisFrame()) tasReleased.push_back(f);
    // Tells the two ways of clicking apart: the pointer's down and up have clicked by now, the
    // click by name comes in frame 3.
    if (f == 2) {
      EXPECT_EQ(clicks, 1);
    }
  }
  EXPECT_EQ(clicks, 2);
  // The on-screen key is pressed in frame 4's interface phase: the action sees it next frame.
  EXPECT_EQ(tasPressed, std::vector<int>{5});
  EXPECT_EQ(tasReleased, std::vector<int>{7});
  EXPECT_TRUE(log.Contains("[7] error: Scripted click: no active, interactable element named 'Tidak Ada'"));
}
