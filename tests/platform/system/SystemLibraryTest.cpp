/*
 * Loads one library that is present and one that is not, then checks which functions can be looked
 * up and how often the log speaks of a failure.
 */
#include "platform/system/SystemLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/LogCapture.h"

using jm::platform::SystemLibrary;

TEST(SystemLibrary, AnInstalledLibraryGivesItsOwnFunctions) {
  jm::test::LogCapture log;
  SystemLibrary libm("libm.so.6", "The maths library");
  using Cos = double (*)(double);
  const auto cosine = reinterpret_cast<Cos>(libm.Symbol("cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
  EXPECT_TRUE(libm.failure().empty());
  // A library that did load still answers an unknown name with null, and the log line names both.
  EXPECT_EQ(libm.Symbol("jm_no_such_function"), nullptr);
  EXPECT_EQ(log.Count("The maths library has no function jm_no_such_function"), 1);
}

TEST(SystemLibrary, AMissingLibraryWarnsOnceAndGivesNoFunctions) {
  jm::test::LogCapture log;
  SystemLibrary missing("libjm-not-installed.so.0", "The sound server");
  EXPECT_EQ(missing.Symbol("open"), nullptr);
  EXPECT_EQ(missing.Symbol("close"), nullptr);
  EXPECT_NE(missing.failure().find("The sound server is not installed"), std::string::npos);
  // Two failed look-ups above, yet one warning.
  EXPECT_EQ(log.Count("The sound server is not installed"), 1);
}
