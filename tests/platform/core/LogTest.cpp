/*
 * Checks what reaches a log sink: the frame and level prefix, the arguments put in, malformed
 * formats, long lines, and sinks that change the sink list during delivery. LogCapture records the
 * finished lines. The frame number is shared by all tests, so the first one sets it back to 0 and
 * the later ones expect a [0] prefix.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/LogCapture.h"

using namespace jm::platform;

TEST(Log, LinesCarryTheFrameTheLevelAndTheArgumentsPutIn) {
  jm::test::LogCapture log;
  Log::SetFrame(42);
  const std::string name = "Ilham";
  Log::Info("Visitor {} paid {:.2f}", name, 1.5);
  Log::Warning("{} of {} slots, {}", 3u, -7, true);
  Log::Error("char {} float {}", 'x', 0.1f);
  // Write takes finished text, so its braces stay as they are.
  Log::Write(LogLevel::Info, "as it is {}");
  Log::SetFrame(0);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"[42] info: Visitor Ilham paid 1.50", "[42] warning: 3 of -7 slots, true",
                                                 "[42] error: char x float 0.1", "[42] info: as it is {}"}));
}

TEST(Log, AMalformedFormatGivesTheFormatAndTheReasonAndTheNextLineIsWhole) {
  jm::test::LogCapture log;
  Log::Info("two {} {} but one", 1);
  Log::Info("then {}", "fine");
  ASSERT_EQ(log.lines.size(), 2u);
  // rfind from position 0 is a starts-with test, which leaves the wording of the reason open.
  EXPECT_EQ(log.lines[0].rfind("[0] info: two {} {} but one (bad log format: ", 0), 0u) << log.lines[0];
  EXPECT_EQ(log.lines[1], "[0] info: then fine");
  // Text does not fit {:d}. The format is four characters long, so the reason starts at index 4.
  EXPECT_EQ(Log::Text("{:d}", {LogArg("text")}).find(" (bad log format: "), 4u);
}

TEST(Log, ALongLineArrivesWholeAndTheShortOneAfterItKeepsNothingOfIt) {
  jm::test::LogCapture log;
  const std::string long_(5000, 'a');
  Log::Info("{}|{}", long_, long_);
  Log::Info("short");
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0], "[0] info: " + long_ + "|" + long_);
  EXPECT_EQ(log.lines[1], "[0] info: short");
}

// Sinks that remove, add or log while a line is being delivered: a removed
// sink hears nothing more (even of the line under way), an added one hears
// from the next line, and a line logged from a sink reaches every sink before
// the outer line goes on, whole, to the sinks after it.
TEST(Log, SinksMayChangeTheSinksAndLogWhileALineIsDelivered) {
  jm::test::LogCapture quiet;
  std::vector<std::string> first, second, added;
  // The sinks capture these by reference and read them only during delivery, when AddSink has
  // already returned the ids.
  int secondId = 0, addedId = 0, firstId = 0;
  bool changed = false;
  firstId = Log::AddSink([&](LogLevel, std::string_view line) {
    first.emplace_back(line);
    if (line.find("change") != std::string_view::npos && !changed) {
      changed = true;
      Log::RemoveSink(secondId);
      addedId = Log::AddSink([&](LogLevel, std::string_view l) { added.emplace_back(l); });
      Log::RemoveSink(firstId);
    }
  });
  secondId = Log::AddSink([&](LogLevel, std::string_view line) { second.emplace_back(line); });
  Log::Info("before");
  Log::Info("change");
  Log::Info("after");
  Log::RemoveSink(addedId);
  EXPECT_EQ(first, (std::vector<std::string>{"[0] info: before", "[0] info: change"}));
  EXPECT_EQ(second, (std::vector<std::string>{"[0] info: before"}));
  EXPECT_EQ(added, (std::vector<std::string>{"[0] info: after"}));

  std::vector<std::string> heard;
  const int echo = Log::AddSink([&](LogLevel, std::string_view line) {
    // The inner line does not contain "outer", so this sink ignores it; without that condition it
    // would log from its own line without end.
    if (line.find("outer") != std::string_view::npos) Log::Warning("inner {}", 7);
  });
  const int listener = Log::AddSink([&](LogLevel, std::string_view line) { heard.emplace_back(line); });
  Log::Info("outer {}", "line");
  Log::RemoveSink(echo);
  Log::RemoveSink(listener);
  // The echo sink was added before the listener, so the inner line is delivered in full before the
  // outer one gets to the listener.
  EXPECT_EQ(heard, (std::vector<std::string>{"[0] warning: inner 7", "[0] info: outer line"}));
}
