/*
 * Feeds device events to the input service and checks what its actions, keys and pointers report.
 * Fed events gather until RunFrame, which turns them into values, phases and per-frame flags, so
 * the tests alternate between feeding and running. Keys, mouse, touches, on-screen controls and
 * directly set values all go through the same service. Flags such as WasPressedThisFrame hold for
 * one frame, while held state lasts until a release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

using namespace jm::platform;

namespace {

// Records each phase an action raises, with the frame it came in.
struct PhaseLog {
  std::vector<std::string> lines;
  // The handlers keep a pointer to this log and are not removed, so no frame may raise the action
  // after the log is gone.
  void Listen(InputAction& a) {
    auto rec = [this](const InputContext& c) {
      lines.push_back(std::to_string(Time::frameCount()) + " " + c.action->name() + " " + ToString(c.phase));
    };
    a.onStarted.Add(rec);
    a.onPerformed.Add(rec);
    a.onCancelled.Add(rec);
  }
};

struct InputFixture : ::testing::Test {
  Engine engine;
  // Must come after engine, since members are initialised in order and this one is created by it.
  Input& input = engine.AddService<Input>();
  Vec2 Move() { return input.GetAction("Move").ReadVec2(); }
};

}  // namespace

TEST_F(InputFixture, ButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
  PhaseLog log;
  log.Listen(input.GetAction("Interact"));
  input.FeedKey(Key::E, true);
  engine.RunFrame();
  EXPECT_TRUE(input.GetAction("Interact").WasPressedThisFrame());
  engine.RunFrame();  // held: no new phase
  EXPECT_FALSE(input.GetAction("Interact").WasPressedThisFrame());
  EXPECT_TRUE(input.GetAction("Interact").IsPressed());
  input.FeedKey(Key::E, false);
  engine.RunFrame();
  EXPECT_TRUE(input.GetAction("Interact").WasReleasedThisFrame());
  // Frame 2 has no line because the key was merely held.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"1 Interact started", "1 Interact performed", "3 Interact cancelled"}));
}

TEST_F(InputFixture, KeyPressedAndReleasedWithinOneFrameStillCounts) {
  PhaseLog log;
  log.Listen(input.GetAction("Throw"));
  input.FeedKey(Key::Q, true);
  // Both changes arrive before a frame runs, so looking only at the key's final state would miss
  // the press.
  input.FeedKey(Key::Q, false);
  engine.RunFrame();
  EXPECT_TRUE(input.GetAction("Throw").WasPressedThisFrame());
  EXPECT_TRUE(input.WasKeyPressedThisFrame(Key::Q));
  EXPECT_FALSE(input.IsKeyHeld(Key::Q));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"1 Throw started", "1 Throw performed", "1 Throw cancelled"}));
}

TEST_F(InputFixture, SecondKeyOfAHeldActionIsNoNewPressButALetGoAndPressAgainIs) {
  input.FeedKey(Key::LeftShift, true);
  engine.RunFrame();
  // Sprint is already pressed through the left key, so a second key changes nothing.
  input.FeedKey(Key::RightShift, true);
  engine.RunFrame();
  EXPECT_FALSE(input.GetAction("Sprint").WasPressedThisFrame());
  // The right key stays down throughout, yet letting go of the left one and pressing it again
  // within a frame counts as a new press.
  input.FeedKey(Key::LeftShift, false);
  input.FeedKey(Key::LeftShift, true);
  engine.RunFrame();
  EXPECT_TRUE(input.GetAction("Sprint").WasPressedThisFrame());
  EXPECT_TRUE(input.GetAction("Sprint").IsPressed());
}

TEST_F(InputFixture, DefaultDesktopBindingsPressTheirActions) {
  struct Case {
    Key key;
    int mouseButton;  // -1: none
    const char* action;
  };
  const std::vector<Case> cases = {
      {Key::E, -1, "Interact"},      {Key::None, 0, "Interact"},  {Key::Q, -1, "Throw"},
      {Key::None, 1, "Throw"},       {Key::LeftShift, -1, "Sprint"}, {Key::Escape, -1, "Pause"},
      {Key::F11, -1, "Fullscreen"},  {Key::Digit1, -1, "TasI"},   {Key::Digit4, -1, "TasIV"},
      {Key::Digit8, -1, "TasVIII"},  {Key::Digit9, -1, "TasIX"},
  };
  for (const Case& c : cases) {
    if (c.key != Key::None) input.FeedKey(c.key, true);
    else input.FeedMouseButton(c.mouseButton, true, {10, 10}, true);
    engine.RunFrame();
    EXPECT_TRUE(input.GetAction(c.action).WasPressedThisFrame()) << c.action;
    // Summed over every action, so a binding that also sets off a second action gives 2 and fails.
    int pressed = 0;
    for (const auto& a : input.actions()) pressed += a->WasPressedThisFrame();
    EXPECT_EQ(pressed, 1) << c.action << " pressed another action too";
    // Released before the next case, because two cases can share an action: with E still down,
    // mouse button 0 would be no new press of Interact.
    if (c.key != Key::None) input.FeedKey(c.key, false);
    else input.FeedMouseButton(c.mouseButton, false, {10, 10}, true);
    engine.RunFrame();
    EXPECT_TRUE(input.GetAction(c.action).WasReleasedThisFrame()) << c.action;
  }
}

TEST_F(InputFixture, KeyboardWalksBelowTheSprintRimAndShiftReachesIt) {
  PhaseLog log;
  log.Listen(input.GetAction("Move"));
  input.FeedKey(Key::W, true);
  engine.RunFrame();
  EXPECT_FLOAT_EQ(Move().y, 0.9f);
  input.FeedKey(Key::D, true);
  engine.RunFrame();
  // With both keys down each axis is about 0.636, as 0.9 is divided by the square root of 2.
  EXPECT_NEAR(glm::length(Move()), 0.9f, 1e-5f);  // diagonal is no faster
  EXPECT_NEAR(Move().x, Move().y, 1e-6f);
  input.FeedKey(Key::LeftShift, true);
  engine.RunFrame();
  EXPECT_NEAR(glm::length(Move()), 1.0f, 1e-5f);
  input.FeedKey(Key::W, false);
  input.FeedKey(Key::D, false);
  engine.RunFrame();
  EXPECT_EQ(Move(), Vec2(0, 0));
  // Frame 1 gives started and performed, frames 2 and 3 one performed each as the value changes,
  // and frame 4 cancelled.
  ASSERT_EQ(log.lines.size(), 5u);
  EXPECT_EQ(log.lines.front(), "1 Move started");
  EXPECT_EQ(log.lines.back(), "4 Move cancelled");
}

TEST_F(InputFixture, OnScreenControlsActExactlyLikeTheirDeviceControls) {
  input.PressControl("<Keyboard>/3");
  engine.RunFrame();
  EXPECT_TRUE(input.GetAction("TasIII").WasPressedThisFrame());
  EXPECT_TRUE(input.IsKeyHeld(Key::Digit3));
  input.ReleaseControl("<Keyboard>/3");
  input.SetControlValue("<Gamepad>/leftStick", {0.94f, 0});
  engine.RunFrame();
  EXPECT_TRUE(input.GetAction("TasIII").WasReleasedThisFrame());
  EXPECT_FLOAT_EQ(Move().x, 0.94f);
  // The stick is still at 0.94, and this value has length 1, so it replaces the stick's. Adding
  // the two would give (0.94, -1).
  input.SetActionValue("Move", {0, -1});  // the strongest source wins
  engine.RunFrame();
  EXPECT_EQ(Move(), Vec2(0, -1));
  // A path without the <Device>/control form is refused, and the result says so.
  EXPECT_FALSE(input.PressControl("Keyboard 3"));
}

TEST_F(InputFixture, MouseMotionLooksWithYUpAndTheWheelCyclesSlots) {
  input.FeedMouseMotion({100, 80}, {4, 3}, false);
  input.FeedMouseMotion({106, 80}, {6, -1}, false);
  input.FeedScroll({0, -1});
  engine.RunFrame();
  // The motions of one frame add up: 4 + 6 = 10 across, and 3 - 1 = 2 down the screen, which
  // becomes -2 with Y up. The position is not summed; the last one counts.
  EXPECT_EQ(input.GetAction("Look").ReadVec2(), Vec2(10, -2));
  EXPECT_EQ(input.GetAction("CycleTas").ReadValue(), -1);
  EXPECT_EQ(input.mousePosition(), Vec2(106, 80));
  EXPECT_TRUE(input.pointerEvents().empty());  // a captured mouse points at nothing
  engine.RunFrame();
  // Motion and wheel values belong to one frame, so they fall back to zero without any event.
  EXPECT_EQ(input.GetAction("Look").ReadVec2(), Vec2(0, 0));
  EXPECT_EQ(input.GetAction("CycleTas").ReadValue(), 0);
}

TEST_F(InputFixture, TouchesGetSmallIdsAndRaisePointerEvents) {
  // The large ids fed in are mapped to small ones in order of arrival: 9001 becomes finger 0 and
  // 9002 finger 1.
  input.FeedTouch(9001, TouchPhase::Began, {10, 20});
  input.FeedTouch(9002, TouchPhase::Began, {300, 40});
  engine.RunFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touches()[1].fingerId, 1);
  ASSERT_EQ(input.pointerEvents().size(), 2u);
  EXPECT_EQ(input.pointerEvents()[1].pointerId, 1);
  EXPECT_EQ(input.pointerEvents()[1].type, PointerPhase::Down);

  input.FeedTouch(9001, TouchPhase::Moved, {15, 18});
  input.FeedTouch(9002, TouchPhase::Ended, {300, 40});
  engine.RunFrame();
  // The delta is the new position less the old one: (15 - 10, 18 - 20).
  EXPECT_EQ(input.touches()[0].delta, Vec2(5, -2));
  // An ended touch stays in the list for the frame that reports its end and is gone in the next.
  EXPECT_EQ(input.touches()[1].phase, TouchPhase::Ended);
  engine.RunFrame();
  EXPECT_EQ(input.touchCount(), 1);
  input.FeedTouch(9003, TouchPhase::Began, {1, 1});  // the freed id is given again
  engine.RunFrame();
  EXPECT_EQ(input.touches().back().fingerId, 1);
}

TEST_F(InputFixture, WheelUpAndDownBindingsCountNotchesOneWayOnly) {
  auto& down = input.AddAction("Down", InputActionType::Value);
  down.AddBinding(InputBinding::Of("<Mouse>/scroll/down"));
  auto& up = input.AddAction("Up", InputActionType::Value);
  // Control paths match in any mix of cases.
  up.AddBinding(InputBinding::Of("<mouse>/SCROLL/up"));
  input.FeedScroll({0, -2});
  engine.RunFrame();
  // A scroll of -2 reads as a positive 2 on the down binding, while the up binding gives 0 and not
  // -2.
  EXPECT_EQ(down.ReadValue(), 2);
  EXPECT_EQ(up.ReadValue(), 0);
  input.FeedScroll({0, 1});
  engine.RunFrame();
  EXPECT_EQ(down.ReadValue(), 0);
  EXPECT_EQ(up.ReadValue(), 1);
}

TEST_F(InputFixture, LosingFocusLetsGoOfEverythingHeld) {
  input.FeedKey(Key::W, true);
  input.FeedMouseButton(0, true, {5, 5}, true);
  input.FeedTouch(77, TouchPhase::Began, {9, 9});
  engine.RunFrame();
  ASSERT_TRUE(input.GetAction("Interact").IsPressed());
  // Stands in for the releases of the key, the button and the finger, none of which is fed
  // separately.
  input.FeedReleaseAll();
  engine.RunFrame();
  ASSERT_EQ(input.pointerEvents().size(), 2u);  // the finger and the button are let go
  EXPECT_EQ(input.pointerEvents()[0].pointerId, 0);
  // The mouse has pointer id -1, which keeps it apart from fingers, whose ids count from 0.
  EXPECT_EQ(input.pointerEvents()[1].pointerId, -1);
  EXPECT_EQ(input.pointerEvents()[1].type, PointerPhase::Up);
  EXPECT_TRUE(input.GetAction("Interact").WasReleasedThisFrame());
  EXPECT_TRUE(input.GetAction("Move").WasReleasedThisFrame());
  EXPECT_FALSE(input.IsKeyHeld(Key::W));
}

TEST(InputKeys, NamesReadBackAnyCase) {
  // Names match in any case, and "ESC" is accepted as a short form, though KeyName gives back
  // "Escape".
  for (const char* n : {"Escape", "escape", "ESC", "o", "O", "1", "leftShift", "upArrow", "F11"})
    EXPECT_TRUE(KeyFromName(n).has_value()) << n;
  EXPECT_EQ(*KeyFromName("o"), Key::O);
  EXPECT_EQ(KeyName(Key::Escape), "Escape");
  // An empty name, a cut-off name, a function key beyond the known ones and a non-ASCII letter
  // give no key, not a nearest match.
  for (const char* n : {"", "Escap", "F13", "Ω"}) EXPECT_FALSE(KeyFromName(n).has_value()) << n;
}
