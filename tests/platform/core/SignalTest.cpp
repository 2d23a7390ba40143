/*
 * Checks a list of handlers that is called in the order of adding and may change while a raise is
 * under way. Add returns an id for Remove, while Connect returns a Connection that takes its
 * handler away when it is disconnected or destroyed. The handlers append to a vector, so the
 * expectations cover order as well as number, and shared_ptr use counts show when captures are
 * freed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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
  // Declared ahead of the first handler, which captures it by reference and reads the real id only
  // during the raise.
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
  // The second raise calls 1, 3 and the 4 added by the first raise. The 4 that it adds itself
  // would wait for a third.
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
    // The move passes on the duty to remove the handler, so only the new object does so at the end
    // of the block.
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
    // In the second raise the connection has already ended, so this call does nothing.
    second.Disconnect();
  });
  second = s.Connect([&] { calls.push_back(2); });
  s.Raise();
  s.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

// Which of eight handlers are taken away (by their Connection ending), before a raise.
TEST(Signal, TakingManyAwayKeepsTheRestInOrderAndLetsGoOfWhatTheyHeld) {
  // The sets leave gaps in different places: scattered, at the front, at the end, or everywhere,
  // so that closing them is tried at both ends of the list.
  const struct {
    const char* name;
    std::vector<int> removed;
  } cases[] = {
      {"none", {}},
      {"every other", {0, 2, 4, 6}},
      {"first half", {0, 1, 2, 3}},
      {"all but the last", {0, 1, 2, 3, 4, 5, 6}},
      {"the last alone", {7}},
      {"all", {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Signal<> s;
    std::vector<int> calls;
    auto held = std::make_shared<int>(0);
    std::vector<jm::platform::Connection> links;
    // Each handler holds one share of held, so the use count is 1 plus the handlers left. With
    // "every other" removed, four stay and the count is 5.
    for (int i = 0; i < 8; ++i) links.push_back(s.Connect([&calls, i, held] { calls.push_back(i); }));
    for (int i : c.removed) links[static_cast<std::size_t>(i)].Disconnect();
    std::vector<int> expected;
    for (int i = 0; i < 8; ++i)
      if (std::find(c.removed.begin(), c.removed.end(), i) == c.removed.end()) expected.push_back(i);
    EXPECT_EQ(s.Count(), expected.size());
    EXPECT_EQ(held.use_count(), static_cast<long>(1 + expected.size())) << "a removed handler's captures are freed";
    for (int i = 0; i < 8; ++i) {
      const bool kept = std::find(expected.begin(), expected.end(), i) != expected.end();
      EXPECT_EQ(links[static_cast<std::size_t>(i)].connected(), kept) << i;
    }
    s.Raise();
    EXPECT_EQ(calls, expected);
    // Added after the removals: called after every kept one.
    links.push_back(s.Connect([&calls] { calls.push_back(99); }));
    calls.clear();
    s.Raise();
    // The new handler must come last even where removals left free places before it.
    expected.push_back(99);
    EXPECT_EQ(calls, expected);
  }
}

TEST(Signal, AHandlerThatEndsItsOwnConnectionFinishesItsCallAndIsNotCalledAgain) {
  Signal<> s;
  std::vector<int> calls;
  jm::platform::Connection self;
  auto held = std::make_shared<int>(7);
  // The handler owns a share of held by value. Freeing the handler as soon as it disconnects would
  // destroy that share before the push_back reads it.
  self = s.Connect([&, held] {
    self.Disconnect();
    calls.push_back(*held);  // its captures are still there after ending itself
  });
  auto after = s.Connect([&] { calls.push_back(2); });
  s.Raise();
  s.Raise();
  // The first raise gives 7 and 2, the second only 2.
  EXPECT_EQ(calls, (std::vector<int>{7, 2, 2}));
  EXPECT_EQ(held.use_count(), 1) << "freed once the raise ended";
  EXPECT_EQ(s.Count(), 1u);
}
