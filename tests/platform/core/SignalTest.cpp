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

using jm::platform::Connection;

TEST(Signal, AConnectionRemovesItsHandlerWhenItEndsAndOutlivesItsSignalHarmlessly) {
  std::vector<int> calls;
  Signal<int> s;
  {
    Connection scoped = s.Connect([&](int v) { calls.push_back(v); });
    Connection moved = std::move(scoped);
    EXPECT_FALSE(scoped.connected());
    EXPECT_TRUE(moved.connected());
    const Connection copy = moved;  // a copy (of a component holding it) is not connected
    EXPECT_FALSE(copy.connected());
    s.Raise(1);
  }
  s.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_EQ(s.Count(), 0u);

  Connection outlives;
  {
    Signal<int> gone;
    outlives = gone.Connect([&](int v) { calls.push_back(v); });
    const Signal<int> copied = gone;  // a copied signal starts with no handlers
    EXPECT_EQ(copied.Count(), 0u);
  }
  EXPECT_FALSE(outlives.connected());
  outlives.Disconnect();  // the signal is gone: nothing to do, nothing touched
}

TEST(Signal, AConnectionEndedDuringARaiseStopsItsHandlerAtOnce) {
  Signal<> s;
  std::vector<int> calls;
  Connection second;
  Connection first = s.Connect([&] {
    calls.push_back(1);
    second.Disconnect();
  });
  second = s.Connect([&] { calls.push_back(2); });
  s.Raise();
  s.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}
