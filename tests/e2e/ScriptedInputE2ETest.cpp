/*
 * Runs the built game as a child process and judges it from outside, by its exit code, its log
 * text and the files it leaves. Each test makes a temporary folder, builds a command line and
 * hands it to RunGame; the scripted ones first write an input file there. Between them they cover
 * input timing and repeatability, a rejected script, a start without a display and an offscreen
 * screenshot. Since checks search the log, rewording a message there can break them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"
#include "support/TempDir.h"

using jm::test::RunGame;

namespace {

// The unnamed stream is closed at the end of its statement, so the text is on file before the game
// is started.
std::filesystem::path Write(const jm::test::TempDir& dir, const std::string& name, const std::string& text) {
  const auto p = dir / name;
  std::ofstream(p) << text;
  return p;
}

// Each run gets a fresh data folder, so both start from the same (empty) saved game.
std::vector<std::string> Headless(const jm::test::TempDir& dir, const std::filesystem::path& input,
                                  const std::string& data = "data") {
  return {"--headless", "--frames", "20", "--seed", "7", "--data-dir", (dir / data).string(), "--input", input.string()};
}

}  // namespace

TEST(ScriptedInputRun, DrivesActionsAndPointerEventsFrameExactlyAndLogsTheSameTwice) {
  jm::test::TempDir dir("e2e-input");
  const auto input = Write(dir, "in.txt",
                           "# walk, look, interact, point\n"
                           "3 axis Move 0 1\n"
                           "5 press Interact\n"
                           "6 look 12 0\n"
                           "8 release Interact\n"
                           "9 axis Move 0 0\n"
                           "10 pointer 100 200 down\n"
                           "11 pointer 100 200 up\n"
                           "12 key O down\n");
  const auto first = RunGame(Headless(dir, input));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // A look lasts one frame: given at 6, it is cancelled at 7 without a command. Move instead holds
  // from 3 until its axis is set back to zero at 9.
  for (const char* line : {"[3] info: Input: Move started", "[5] info: Input: press Interact",
                           "[5] info: Input: Interact started", "[6] info: Input: Look started",
                           "[7] info: Input: Look cancelled", "[8] info: Input: Interact cancelled",
                           "[9] info: Input: Move cancelled", "[10] info: Input: pointer 100 200 down",
                           "[12] info: Input: key O down", "[20] info: Quitting after 20 frames"})
    EXPECT_NE(first.output.find(line), std::string::npos) << line << "\n" << first.output;

  const auto second = RunGame(Headless(dir, input, "data2"));
  EXPECT_EQ(second.exitCode, 0);
  // The whole output must match, so a log line that showed the data folder or the time of day
  // would fail here.
  EXPECT_EQ(second.output, first.output);
}

TEST(ScriptedInputRun, AMalformedLineStopsTheRunBeforeTheFirstFrame) {
  jm::test::TempDir dir("e2e-input");
  const auto input = Write(dir, "in.txt", "1 press Interact\n\n3 press Jump\n");
  const auto r = RunGame(Headless(dir, input));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("in.txt:3: unknown action 'Jump'"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Quitting"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("[1]"), std::string::npos) << r.output;
}

TEST(ScriptedInputRun, WithNoDisplayAndNoFlagTheGameSaysSoAndStops) {
  jm::test::TempDir dir("e2e-window");
  // The child inherits this environment.
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("SDL_VIDEODRIVER");
  const auto r = RunGame({"--frames", "1", "--data-dir", (dir / "data").string()});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("no display found"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--headless or --offscreen"), std::string::npos) << r.output;
}

TEST(ScriptedInputRun, OffscreenRunWritesTheLastFrameAsPng) {
  jm::test::TempDir dir("e2e-window");
  const auto png = dir / "shot.png";
  const auto r = RunGame({"--offscreen", "--frames", "2", "--fixed-dt", "0.0166666667", "--data-dir",
                          (dir / "data").string(), "--screenshot", png.string()});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Window: offscreen 1280x720"), std::string::npos) << r.output;
  ASSERT_TRUE(std::filesystem::exists(png)) << r.output;
  // The PNG header's width and height (big-endian, after the signature and IHDR tag).
  std::ifstream in(png, std::ios::binary);
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // The bytes are unsigned, so none turns negative when widened: 720 is stored as 0, 0, 2, 208,
  // and 2 * 256 + 208 = 720. A file that is too short leaves zeros in the buffer and fails the
  // size checks.
  auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  EXPECT_EQ(be32(16), 1280);
  EXPECT_EQ(be32(20), 720);
}
