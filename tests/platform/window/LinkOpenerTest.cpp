/*
 * Checks which links count as openable and how an accepted one reaches the opener program. A small
 * shell script stands in for that program and records the arguments it was given in a temporary
 * directory, where the tests look for them. Refusals are checked through the return value, the
 * captured log and the absence of that record.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/store/TextFile.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/LinkOpener.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace jm::platform;

namespace {

// A stand-in opener that writes its arguments to a file, one per line.
std::filesystem::path FakeOpener(const jm::test::TempDir& dir) {
  const auto script = dir / "opener";
  // The arguments go to args.tmp first and are then renamed to args, so a reader that polls for
  // args cannot catch it half written.
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (dir / "args").string()
                        << ".tmp\"\nmv \"" << (dir / "args").string() << ".tmp\" \"" << (dir / "args").string()
                        << "\"\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return script;
}

// Polls every 10 ms, up to 500 times, so it gives the opener about five seconds before it tries
// the read regardless.
std::optional<std::string> WaitForFile(const std::filesystem::path& p) {
  for (int i = 0; i < 500 && !std::filesystem::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return TextFile::Read(p);
}

}  // namespace

TEST(LinkOpener, OnlyHttpAndHttpsLinksWithAHostAreOpenable) {
  for (const char* ok : {"https://example.com", "http://example.com/a?b=1&c=2", "HTTPS://Example.com/x#y"})
    EXPECT_TRUE(LinkOpener::IsOpenable(ok)) << ok;
  for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://x.org", "https://", "https:///x",
                          "http://a b", "https://x\n", "mailto:a@b.c", "-https://x", "example.com"})
    EXPECT_FALSE(LinkOpener::IsOpenable(bad)) << bad;
}

TEST(LinkOpener, PassesTheLinkAsOneArgumentWithNoShell) {
  jm::test::TempDir dir("link");
  // A shell would act on the semicolon, $(...), backticks and quotes here, and ${IFS} would give
  // touch its space without a literal one in the link. The file pwned would then appear.
  const std::string url = "https://example.com/?a=1;touch${IFS}pwned&b=$(touch${IFS}pwned)`touch${IFS}pwned`'\"";
  EXPECT_TRUE(LinkOpener(FakeOpener(dir).string()).Open(url));
  const auto args = WaitForFile(dir / "args");
  ASSERT_TRUE(args);
  EXPECT_EQ(*args, url + "\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(LinkOpener, RefusedLinksAndMissingOpenersAreLoggedNotStarted) {
  jm::test::TempDir dir("link");
  jm::test::LogCapture log;
  EXPECT_FALSE(LinkOpener(FakeOpener(dir).string()).Open("file:///etc/passwd"));
  EXPECT_TRUE(log.Contains("refused to open 'file:///etc/passwd': only http and https links are opened"));
  EXPECT_FALSE(LinkOpener("no-such-opener-here").Open("https://example.com"));
  EXPECT_TRUE(log.Contains("'no-such-opener-here' was not found"));
  EXPECT_FALSE(LinkOpener((dir / "missing").string()).Open("https://example.com"));
  EXPECT_TRUE(log.Contains("failed: No such file or directory"));
  // An opener started by mistake would run in its own time, so allow it a moment before checking
  // that it left no record.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(dir / "args"));
  // A headless run checks the link but has no desktop to open it on.
  HeadlessWindow w;
  EXPECT_TRUE(w.OpenLink("https://example.com"));
  EXPECT_FALSE(w.OpenLink("javascript:alert(1)"));
}
