// Key rebinding in the real game, driven by a scripted input file: the screen
// captures a key for an action, the key then drives the action, a clash is
// refused, and the next start still has the player's binding.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Paths.h"
#include "platform/store/TextFile.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace jm::test {
namespace {

// The temporary stream closes at the end of its statement, so the whole text is on disk before the
// path is handed to the game.
std::filesystem::path Write(const TempDir& dir, const std::string& name, const std::string& text) {
  const auto p = dir / name;
  std::ofstream(p) << text;
  return p;
}

// Runs the game as a process of its own. Both runs of a test share the data folder under dir,
// which is how the second start finds what the first one saved.
GameResult RunHeadless(const TempDir& dir, const std::filesystem::path& input, int frames) {
  return RunGame({"--headless", "--frames", std::to_string(frames), "--seed", "3", "--data-dir", (dir / "data").string(),
                  "--input", input.string()});
}

// A plain substring search. Lines given with their "[42]" prefix also pin the frame in which
// something happened.
bool Has(const GameResult& r, const std::string& line) { return r.output.find(line) != std::string::npos; }

TEST(KeyRebinding, ARecapturedKeyDrivesItsActionRefusesAClashAndSurvivesARestart) {
  TempDir dir("rebind");
  const auto shipped = platform::RuntimePath("data/input_bindings.json");
  const auto shippedBefore = platform::TextFile::Read(shipped);
  ASSERT_TRUE(shippedBefore) << shipped;

  // Each line is a frame number and an action. F is captured for Interact at 42 and offered to
  // Throw at 52, then pressed for real at 60. E, the key Interact had before, follows at 70.
  const auto first = Write(dir, "first.txt",
                           "10 click ButtonPengaturan\n"
                           "30 click TabTombol\n"
                           "40 click ButtonBindInteract\n"
                           "42 key F down\n43 key F up\n"
                           "50 click ButtonBindThrow\n"
                           "52 key F down\n53 key F up\n"
                           "60 key F down\n61 key F up\n"
                           "70 key E down\n71 key E up\n");
  // 80 frames, so the run goes on past the last scripted event at 71.
  const GameResult r = RunHeadless(dir, first, 80);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r, "[42] info: Input: 'Interact' bound to F")) << r.output;
  EXPECT_TRUE(Has(r, "[52] info: Input: F for 'Throw' refused: 'Interact' uses it")) << r.output;
  EXPECT_TRUE(Has(r, "[60] info: Input: Interact started")) << r.output;
  EXPECT_FALSE(Has(r, "[70] info: Input: Interact started")) << "E no longer interacts";
  // Searched without a frame number, so it covers the whole run.
  EXPECT_FALSE(Has(r, "Input: 'Throw' bound to")) << "Throw keeps Q";

  const auto user = platform::TextFile::Read(dir / "data" / "input_bindings.user.json");
  ASSERT_TRUE(user);
  EXPECT_NE(user->find("\"<Keyboard>/F\""), std::string::npos) << *user;
  // The player's choice goes to a separate user file. Comparing the shipped text with the copy
  // read before the first run shows that it was left alone.
  EXPECT_EQ(platform::TextFile::Read(shipped), shippedBefore) << "the shipped bindings are never written";

  const auto second = Write(dir, "second.txt", "10 key F down\n11 key F up\n20 key E down\n21 key E up\n30 key Q down\n");
  // A new process with no rebinding in its script: F at 10 can start Interact only if the binding
  // came from the user file.
  const GameResult next = RunHeadless(dir, second, 40);
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_TRUE(Has(next, "Input: the player's bindings from")) << next.output;
  EXPECT_TRUE(Has(next, "[10] info: Input: Interact started")) << next.output;
  EXPECT_FALSE(Has(next, "[20] info: Input: Interact started"));
  EXPECT_TRUE(Has(next, "[30] info: Input: Throw started")) << next.output;
}

}  // namespace
}  // namespace jm::test
