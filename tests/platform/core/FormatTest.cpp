/*
 * Pins down how FormatN0 groups and rounds numbers and what ranges Random draws from. The seeds
 * are fixed, so the statistical checks see the same draws on each run.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/Format.h"
#include "platform/core/Random.h"

using namespace jm::platform;

TEST(Format, N0GroupsDigitsTheIndonesianWay) {
  // INT64_MIN is among the cases because its magnitude does not fit in an int64_t: negating it
  // before formatting would overflow.
  const struct {
    std::int64_t value;
    const char* text;
  } cases[] = {{0, "0"},           {999, "999"},         {1000, "1.000"},   {10000, "10.000"},
               {1234567, "1.234.567"}, {-500, "-500"},   {-5000, "-5.000"}, {-1000000, "-1.000.000"},
               {INT64_MIN, "-9.223.372.036.854.775.808"}};
  for (const auto& c : cases) EXPECT_EQ(FormatN0(c.value), c.text) << c.value;
}

TEST(Format, N0RoundsHalvesAwayFromZero) {
  EXPECT_EQ(FormatN0(999.5), "1.000");
  EXPECT_EQ(FormatN0(-999.5), "-1.000");
  EXPECT_EQ(FormatN0(0.49), "0");
  EXPECT_EQ(FormatN0(2.5), "3");
  EXPECT_EQ(FormatN0(999.5f), "1.000");
  // Seven significant digits first: 1234567.5f is not a half any more.
  EXPECT_EQ(FormatN0(1234567.5f), "1.234.568");
}

TEST(Random, IntegerDrawsExcludeTheMaximumAndSplitEvenly) {
  Random r(42);
  int counts[2] = {0, 0};
  for (int i = 0; i < 20000; ++i) {
    const int v = r.Range(0, 2);
    ASSERT_TRUE(v == 0 || v == 1);
    ++counts[v];
  }
  // An even split gives 10000, with a standard deviation of about 71, so 400 allows for more than
  // five deviations.
  EXPECT_NEAR(counts[0], 10000, 400);
  for (int i = 0; i < 1000; ++i) {
    const int v = r.Range(40, 60);
    ASSERT_GE(v, 40);
    ASSERT_LE(v, 59);
  }
}

TEST(Random, FloatDrawsIncludeBothEndsAndSameSeedRepeats) {
  Random a(7), b(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
  float lo = 1, hi = 0;
  Random r(3);
  for (int i = 0; i < 100000; ++i) {
    const float v = r.Value();
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  // The smallest of 100000 even draws is expected near 0.00001, well under this bound.
  EXPECT_LT(lo, 1e-3f);
  EXPECT_GT(hi, 1 - 1e-3f);
}
