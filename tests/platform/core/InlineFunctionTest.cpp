#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "platform/core/InlineFunction.h"

using jm::platform::InlineFunction;

namespace {

// A callable that counts its calls and holds a share of `life`, so that a test
// sees every copy made and every one destroyed; `pad` makes it small or large.
template <std::size_t Pad>
struct Counter {
  std::shared_ptr<int> life;
  std::array<char, Pad> pad{};
  int calls = 0;
  int operator()(int x) { return x + ++calls; }
};

template <typename F>
void CopiesMovesAndEndsLikeAValue() {
  auto life = std::make_shared<int>(0);
  {
    InlineFunction<int(int)> a = F{life};
    EXPECT_EQ(a(10), 11);
    InlineFunction<int(int)> b = a;  // a copy carries the state so far, then goes its own way
    EXPECT_EQ(b(10), 12);
    EXPECT_EQ(a(10), 12);
    EXPECT_EQ(life.use_count(), 3);
    InlineFunction<int(int)> c = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(c(10), 13);
    EXPECT_EQ(life.use_count(), 3);
    b = c;
    EXPECT_EQ(b(0), 4);
    EXPECT_EQ(life.use_count(), 3);
    c = nullptr;
    EXPECT_FALSE(c);
    EXPECT_EQ(life.use_count(), 2);
  }
  EXPECT_EQ(life.use_count(), 1);
}

}  // namespace

TEST(InlineFunction, SmallAndLargeCallablesBehaveAsValues) {
  CopiesMovesAndEndsLikeAValue<Counter<8>>();    // kept inside
  CopiesMovesAndEndsLikeAValue<Counter<200>>();  // kept on the heap
}

TEST(InlineFunction, EmptyUnlessGivenSomethingToCall) {
  EXPECT_FALSE(InlineFunction<void()>());
  EXPECT_FALSE(InlineFunction<void()>(std::function<void()>()));
  EXPECT_FALSE(InlineFunction<void()>(static_cast<void (*)()>(nullptr)));
  int hits = 0;
  InlineFunction<void()> f = std::function<void()>([&hits] { ++hits; });
  ASSERT_TRUE(f);
  f();
  EXPECT_EQ(hits, 1);
}
