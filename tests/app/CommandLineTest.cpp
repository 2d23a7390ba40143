/*
 * Tests the command line at two levels. The CommandLine tests call Parse directly and check the
 * fields or the error text; the GameProcess tests run the game through RunGame and check its exit
 * code and output. Runs that get as far as playing are bounded by a frame count, and those that
 * write data are given temporary directories.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

using jm::CommandLine;

TEST(CommandLine, ParsesTheDocumentedOptions) {
  std::string error;
  const auto cl = CommandLine::Parse({"--headless", "--scene", "Gameplay", "--frames", "120", "--fixed-dt", "0.0166667",
                                      "--seed", "9", "--data-dir", "/tmp/x", "--log-file", "l.txt", "--ads", "doublereward",
                                      "--size", "2340x1080", "--camera", "-8.2,1.55,3.1,-95,9"},
                                     error);
  // An assertion that stops the test, because the lines below dereference the result and a failed
  // parse gives none.
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(*cl->scene, "Gameplay");
  EXPECT_EQ(cl->frames, 120u);
  EXPECT_DOUBLE_EQ(*cl->fixedDt, 0.0166667);
  EXPECT_EQ(*cl->seed, 9u);
  EXPECT_EQ(*cl->ads, "doublereward");
  EXPECT_EQ(cl->width, 2340);
  EXPECT_EQ(cl->height, 1080);
  EXPECT_EQ(*cl->camera, "-8.2,1.55,3.1,-95,9");
  EXPECT_EQ(CommandLine::Parse({}, error)->width, 1280) << "the default size";
  const auto phone = CommandLine::Parse({"--phone"}, error);
  ASSERT_TRUE(phone && phone->phone) << error;
  EXPECT_EQ(phone->width, 2340) << "a phone's frame unless --size says otherwise";
  EXPECT_EQ(phone->height, 1080);
  // Both orders matter: if --phone simply set its size when read, the second case would end with
  // 2340 in place of 1600.
  for (const auto& args : {std::vector<std::string>{"--phone", "--size", "1600x720"},
                           std::vector<std::string>{"--size", "1600x720", "--phone"}})
    EXPECT_EQ(CommandLine::Parse(args, error)->width, 1600) << args[0];
  EXPECT_EQ(CommandLine::Parse({"--state-hash", "60"}, error)->stateHashEvery, 60u);
  EXPECT_EQ(CommandLine::Parse({}, error)->stateHashEvery, 0u) << "no state hash unless asked for";
  // A view is either a known name or five numbers. A word may follow the numbers, while the
  // rejection test below shows that a sixth number may not.
  for (const char* view : {"well", "face", "graveyard", "1,2,3,4,5,senter"})
    EXPECT_TRUE(CommandLine::Parse({"--camera", view}, error)) << view << ": " << error;
}

TEST(CommandLine, RejectsUnknownFlagsAndBadValues) {
  // The rows cover missing values, wrong types, values out of range at either end, and two flags
  // that exclude each other. Values such as a --fixed-dt of 2 or a width of 99999 are well-formed
  // numbers, so they test the upper limits and not the number parsing.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},        {"--frames"},          {"--frames", "-3"},    {"--frames", "ten"},
      {"--frames", "0"},  {"--fixed-dt", "0"},   {"--fixed-dt", "nan"}, {"--fixed-dt", "2"},
      {"--seed", "1.5"},  {"--scene", ""},       {"--headless", "--offscreen"},
      {"--ads"},          {"--ads", "sometimes"},
      {"--size", "2340"}, {"--size", "0x720"},   {"--size", "x"},       {"--size", "1280x-1"},
      {"--size", "99999x720"}, {"--size"},
      {"--camera"},       {"--camera", ""},      {"--camera", "1,2,3,4"}, {"--camera", "1,2,3,4,5,6"},
      {"--camera", "1;2;3;4;5"}, {"--camera", "kitchen"}, {"--camera", "1,2,nan,4,5"},
      {"--state-hash"}, {"--state-hash", "0"}, {"--state-hash", "-5"}, {"--state-hash", "often"}};
  for (const auto& args : bad) {
    // A fresh string for each case, so a message left by an earlier one cannot satisfy the check
    // below.
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(GameProcess, BadCommandLinePrintsUsageAndExitsWithCode2) {
  const auto r = jm::test::RunGame({"--frames", "x"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("usage: jagamalam"), std::string::npos);
  // The scene name is well formed but unknown, and must give the same exit code as a malformed
  // option. One frame bounds the run should the name be accepted after all.
  const auto unknownScene = jm::test::RunGame({"--headless", "--scene", "NoSuchScene", "--frames", "1"});
  EXPECT_EQ(unknownScene.exitCode, 2);
  EXPECT_NE(unknownScene.output.find("Unknown scene 'NoSuchScene'"), std::string::npos);
}

TEST(GameProcess, SameSeedAndFramesLogTheSameLines) {
  // Each run gets its own data directory, so nothing the first one saves can change what the
  // second one logs.
  jm::test::TempDir a("run-a"), b("run-b");
  const auto first = jm::test::RunGame({"--headless", "--seed", "5", "--frames", "300", "--data-dir", a.path().string()});
  const auto second =
      jm::test::RunGame({"--headless", "--seed", "5", "--frames", "300", "--data-dir", b.path().string()});
  EXPECT_EQ(first.exitCode, 0) << first.output;
  // Compares the whole output, so a logged directory path or time of day would fail this test as
  // surely as a difference in play.
  EXPECT_EQ(first.output, second.output);
  // Makes sure the runs reached their last frame, since two runs that stopped early in the same
  // way would also match.
  EXPECT_NE(first.output.find("Quitting after 300 frames"), std::string::npos);
}

TEST(GameProcess, AnInputFileThatIsNoFileIsAUsageErrorNotACrash) {
  jm::test::TempDir dir("input-dir");
  // The path given to --input exists but is a directory, so a check for existence alone would let
  // it through.
  std::filesystem::create_directory(dir / "script");
  const auto r = jm::test::RunGame({"--headless", "--frames", "5", "--data-dir", (dir / "data").string(), "--input",
                                    (dir / "script").string()});
  EXPECT_EQ(r.exitCode, 2) << r.output;
  // The expected text starts at the last part of the path, which keeps the test independent of
  // where the temporary directory lies.
  EXPECT_NE(r.output.find("script: cannot read the scripted input file (it is a directory, not a file)"),
            std::string::npos)
      << r.output;
}
