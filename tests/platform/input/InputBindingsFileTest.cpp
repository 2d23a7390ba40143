/*
 * Feeds binding texts, partly wrong or wholly unusable, to an Input and checks which bindings the
 * actions end up with. Results are read either as lists of binding descriptions or by pressing a
 * key, running engine frames and asking the action. An action gives up its built-in bindings only
 * for at least one usable replacement, and a text that is not the expected JSON leaves them as
 * they were.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindingsFile.h"
#include "support/LogCapture.h"

using namespace jm::platform;

namespace {

std::vector<std::string> Descriptions(const InputAction& a) {
  std::vector<std::string> out;
  for (const auto& b : a.bindings()) out.push_back(b.description);
  return out;
}

// The press is read between the two frames, while it is still this frame's news. The second frame
// takes in the release, so a following call starts with the key up.
bool PressesOn(Engine& engine, Input& input, Key key, const char* action) {
  input.FeedKey(key, true);
  engine.RunFrame();
  const bool pressed = input.GetAction(action).WasPressedThisFrame();
  input.FeedKey(key, false);
  engine.RunFrame();
  return pressed;
}

}  // namespace

TEST(InputBindingsFile, UnknownActionsAndKeysAreLoggedAndSkippedWhileDefaultsStay) {
  jm::test::LogCapture log;
  Engine engine;
  auto& input = engine.AddService<Input>();
  // Throw has one good entry among three, while Move's composite lacks its "right" part and so
  // counts as unusable as a whole.
  const char* text = R"({"actions": {
      "Jump": ["<Keyboard>/space"],
      "Interact": ["<Keyboard>/ee"],
      "Throw": ["<Keyboard>/t", "<Joystick>/trigger", 7],
      "Move": [{"up": "<Keyboard>/i", "down": "<Keyboard>/k", "left": "<Keyboard>/j"}]}})";
  ASSERT_TRUE(InputBindingsFile::ApplyText(text, "test.json", input));

  EXPECT_TRUE(log.Contains("unknown action 'Jump'"));
  EXPECT_TRUE(log.Contains("unknown key 'ee'"));
  EXPECT_TRUE(log.Contains("unknown device '<Joystick>'"));
  // Entries are counted from zero: Throw[2] is the bare number 7.
  EXPECT_TRUE(log.Contains("test.json: Throw[2]"));
  EXPECT_TRUE(log.Contains("keeping its built-in bindings"));
  // Interact and Move had nothing usable: their built-in bindings stay.
  EXPECT_TRUE(PressesOn(engine, input, Key::E, "Interact"));
  input.FeedKey(Key::W, true);
  engine.RunFrame();
  EXPECT_GT(input.GetAction("Move").ReadVec2().y, 0);
  input.FeedKey(Key::W, false);
  // Throw took its one usable binding: T throws, Q no longer does.
  EXPECT_TRUE(PressesOn(engine, input, Key::T, "Throw"));
  EXPECT_FALSE(PressesOn(engine, input, Key::Q, "Throw"));
}

TEST(InputBindingsFile, AFileThatIsNotJsonChangesNothing) {
  jm::test::LogCapture log;
  Engine engine;
  auto& input = engine.AddService<Input>();
  const auto before = Descriptions(input.GetAction("Interact"));
  // Broken syntax, an array at the top, "actions" as a number and no text at all share one
  // message, hence the count of 4 after the loop.
  for (const char* text : {"{not json", "[1, 2]", R"({"actions": 3})", ""}) {
    EXPECT_FALSE(InputBindingsFile::ApplyText(text, "bad.json", input)) << text;
    EXPECT_EQ(Descriptions(input.GetAction("Interact")), before);
  }
  EXPECT_EQ(log.Count("bad.json is not a JSON object"), 4);
  EXPECT_FALSE(input.LoadBindings("/nonexistent/input_bindings.json"));
  EXPECT_TRUE(log.Contains("cannot read /nonexistent/input_bindings.json"));
}

TEST(InputBindingsFile, ShippedFileLoadsCleanlyAndMatchesTheBuiltInBindings) {
  Engine engine;
  auto& builtIn = engine.AddService<Input>();
  std::vector<std::vector<std::string>> expected;
  // Taken by position, so both Inputs must list their actions in the same order.
  for (const auto& a : builtIn.actions()) expected.push_back(Descriptions(*a));

  jm::test::LogCapture log;
  Input fromFile;
  ASSERT_TRUE(fromFile.LoadBindings(std::string(JM_SOURCE_DIR) + "/data/input_bindings.json"));
  // The streamed front() is evaluated only if the check fails, when there is at least one line.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  for (std::size_t i = 0; i < fromFile.actions().size(); ++i)
    EXPECT_EQ(Descriptions(*fromFile.actions()[i]), expected[i]) << fromFile.actions()[i]->name();
}
