/*
 * Parses input scripts and plays them through the engine, checking what is refused at parsing and
 * what game code sees on each frame. A script is parsed against an Input, whose actions give
 * meaning to the names, then handed to it with SetScript; each RunFrame carries out that frame's
 * commands. Observer turns the visible state after a frame into text lines, so a whole run
 * compares as one list. Clicks go through a handler instead, which stands in for the interface.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "support/LogCapture.h"

using namespace jm::platform;

namespace {

// Action names are resolved against this Input while parsing, which is why an unknown one is an
// error with a line number and not a failure during the run.
std::optional<ScriptedInput> Parse(Input& input, const std::string& text, std::string& error) {
  return ScriptedInput::Parse(text, "in.txt", [&](std::string_view n) { return input.FindAction(n); }, error);
}

// Records, per frame, what game code would see.
struct Observer {
  std::vector<std::string> seen;
  // Call once after each RunFrame, as the queries speak of the current frame only. Lines come out
  // in a fixed order within a frame (actions, move, look, pointer events, key O), and expected
  // lists have to follow it.
  void Look(Input& input) {
    const auto f = std::to_string(Time::frameCount());
    for (const auto& a : input.actions()) {
      if (a->WasPressedThisFrame()) seen.push_back(f + " " + a->name() + " pressed");
      if (a->WasReleasedThisFrame()) seen.push_back(f + " " + a->name() + " released");
    }
    const Vec2 move = input.GetAction("Move").ReadVec2();
    // Resting values are left out, so an idle frame adds nothing.
    if (move != Vec2(0, 0)) seen.push_back(f + " move " + std::to_string(move.x) + "," + std::to_string(move.y));
    const Vec2 look = input.GetAction("Look").ReadVec2();
    if (look != Vec2(0, 0)) seen.push_back(f + " look " + std::to_string(look.x) + "," + std::to_string(look.y));
    for (const auto& e : input.pointerEvents())
      seen.push_back(f + " pointer " + std::to_string(static_cast<int>(e.type)) + " at " +
                     std::to_string(static_cast<int>(e.position.x)) + "," + std::to_string(static_cast<int>(e.position.y)));
    if (input.IsKeyDown(Key::O)) seen.push_back(f + " O went down");
  }
};

}  // namespace

TEST(ScriptedInput, MalformedLinesAreRefusedWithTheirLineNumber) {
  Input input;
  struct Case {
    const char* text;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"# ok\n\n3 press Jump\n", "in.txt:3: unknown action 'Jump'"},
      {"1 key Esc4pe down\n", "in.txt:1: unknown key 'Esc4pe'"},
      {"1 axis Move 1.5 0\n", "in.txt:1: axis values must lie in -1..1"},
      {"1 axis Move x 0\n", "in.txt:1: axis values must be numbers"},
      {"1 press Interact\nten press Interact\n", "in.txt:2: 'ten' is not a frame number"},
      {"-1 press Interact\n", "in.txt:1: '-1' is not a frame number"},
      {"1 jump\n", "in.txt:1: unknown command 'jump'"},
      {"1 press\n", "in.txt:1: 'press' takes 1 value(s) after it"},
      {"1 press Interact now\n", "in.txt:1: 'press' takes 1 value(s) after it"},
      {"1 pointer 10 20 drag\n", "in.txt:1: pointer phase must be down, up or move"},
      {"1 look 5\n", "in.txt:1: 'look' takes two numbers"},
      {"1 click   \n", "in.txt:1: 'click' needs the name"},
      {"5\n", "in.txt:1: a command must follow the frame number"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(input, c.text, error)) << c.text;
    // Looks for a part of the message, so the wording may go on after the piece given in the case.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(ScriptedInput, DrivesActionsKeysAndPointerEventsOnTheirExactFrames) {
  jm::test::LogCapture log;
  Engine engine;
  auto& input = engine.AddService<Input>();
  std::vector<std::string> clicked;
  // The return value tells Input whether something was clicked; here one name is a hit and the
  // other a miss.
  input.SetClickHandler([&](std::string_view name) {
    clicked.emplace_back(std::to_string(Time::frameCount()) + " " + std::string(name));
    return name == "Button Mulai";
  });
  std::string error;
  // An axis holds until it is set again, so Move stays at 0, 1 through frame 5, while a look lasts
  // a single frame and is released in frame 6. The name after "click" runs to the end of the line,
  // spaces included.
  auto script = Parse(input,
                      "# a tour\n"
                      "2 press Interact   # in the middle\n"
                      "3 release Interact\n"
                      "4 axis Move 0 1\n"
                      "6 axis Move 0 0\n"
                      "5 look 8 -2\n"
                      "7 pointer 100 50 down\n"
                      "7 pointer 120 50 move\n"
                      "8 pointer 120 50 up\n"
                      "9 key O down\n"
                      "10 key O up\n"
                      "11 click Button Mulai\n"
                      "12 click Nothing Here\n",
                      error);
  ASSERT_TRUE(script) << error;
  input.SetScript(std::move(*script));
  Observer o;
  // One frame more than the script needs, so that anything left over after frame 12 would show up
  // in the list.
  for (int i = 0; i < 13; ++i) {
    engine.RunFrame();
    o.Look(input);
  }
  // "look 8 -2" is the mouse moving right and up: the look delta is y up.
  const std::vector<std::string> expected = {
      "2 Interact pressed",       "3 Interact released",      "4 Move pressed",
      "4 move 0.000000,1.000000", "5 Look pressed",           "5 move 0.000000,1.000000",
      "5 look 8.000000,2.000000", "6 Move released",          "6 Look released",
      "7 Interact pressed",       "7 pointer 0 at 100,50",    "7 pointer 2 at 120,50",
      "8 Interact released",      "8 pointer 1 at 120,50",    "9 O went down",
  };
  // No line of the script presses Interact in frame 7: the pointer going down does, and its going
  // up in frame 8 releases it. Pointer types print as 0 for down, 1 for up and 2 for move.
  EXPECT_EQ(o.seen, expected);
  EXPECT_EQ(clicked, (std::vector<std::string>{"11 Button Mulai", "12 Nothing Here"}));
  EXPECT_EQ(log.Count("error"), 0);  // the handler reports a miss itself
  EXPECT_TRUE(log.Contains("[2] info: Input: press Interact"));
}

TEST(ScriptedInput, FrameZeroRunsAtTheFirstFrameAndLinesMaySitOutOfOrder) {
  Engine engine;
  auto& input = engine.AddService<Input>();
  std::string error;
  jm::test::LogCapture log;
  auto script = Parse(input, "3 release Throw\n0 press Throw\n2 click Button Mulai\n", error);
  ASSERT_TRUE(script) << error;
  // Frames count from 1, so 0 is moved up to it; the command comes first although it stands second
  // in the text.
  EXPECT_EQ(script->commands().front().frame, 1u);
  input.SetScript(std::move(*script));
  engine.RunFrame();
  EXPECT_TRUE(input.GetAction("Throw").WasPressedThisFrame());
  // Two frames, to reach the release on frame 3.
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_TRUE(input.GetAction("Throw").WasReleasedThisFrame());
  EXPECT_TRUE(log.Contains("[2] error: Input: click 'Button Mulai' (line 3): no interface service to click it"));
}

TEST(ScriptedInput, BytesFromTheFileThatCouldMisleadAreEscapedInItsErrors) {
  Input input;
  // The first text needs its length of 18, or the string would end at the zero byte. In the
  // second, C3 opens a two-byte UTF-8 sequence that "(" cannot continue, so that byte alone is
  // escaped. The third holds a terminal escape, which must not reach a console raw.
  const std::pair<std::string, std::string> cases[] = {
      {std::string("3 press Inter\0act\n", 18), "in.txt:1: unknown action 'Inter\\x00act'"},
      {"1 press Int\xC3(eract\n", "in.txt:1: unknown action 'Int\\xC3(eract'"},
      {"1 key \x1B[31mO down\n", "in.txt:1: unknown key '\\x1B[31mO'"},
  };
  for (const auto& [text, want] : cases) {
    std::string error;
    EXPECT_FALSE(Parse(input, text, error));
    EXPECT_NE(error.find(want), std::string::npos) << error;
  }
}
