#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Signal.h"

using jm::platform::Signal;

TEST(Signal, CallsHandlersInTheOrderTheyWereAdded) {
  Signal<int> s;
  std::vector<int> calls;
  s.Add([&](int v) { calls.push_back(v * 1); });
  s.Add([&](int v) { calls.push_back(v * 10); });
  s.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{2, 20}));
}

TEST(Signal, RemovingDuringARaiseIsSafeAndTakesEffectAtOnce) {
  Signal<> s;
  std::vector<int> calls;
  Signal<>::Id second = 0;
  s.Add([&] {
    calls.push_back(1);
    s.Remove(second);
  });
  second = s.Add([&] { calls.push_back(2); });
  s.Add([&] {
    calls.push_back(3);
    s.Add([&] { calls.push_back(4); });  // added during a raise: next raise
  });
  s.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  s.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 1, 3, 4}));
}

TEST(Signal, RaisingWithNoHandlersDoesNothing) {
  Signal<float> s;
  s.Raise(1.5f);
  EXPECT_EQ(s.Count(), 0u);
}
