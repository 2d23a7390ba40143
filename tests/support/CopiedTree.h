#pragma once
// For the copy tests: a tree copied by Instantiate walked beside its original.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace jm::test {

// Calls `same` with both components when they are a T (the copy is of the same class).
template <typename T>
void IfBoth(const platform::Component& a, const platform::Component& b,
            const std::function<void(const T&, const T&)>& same) {
  if (const auto* x = dynamic_cast<const T*>(&a)) same(*x, *dynamic_cast<const T*>(&b));
}

using CompareComponents = std::function<void(const platform::Component&, const platform::Component&)>;

// The same tree: names, tags, layers, flags, transforms (the root's too unless
// the copy was placed elsewhere) and distinct components of the same classes in
// the same order, each pair handed to `compare`.
inline void CompareCopiedTree(const platform::SceneObject& a, const platform::SceneObject& b,
                              const CompareComponents& compare, bool placedElsewhere = false,
                              const std::string& path = "") {
  const std::string here = path.empty() ? a.name() : path;
  SCOPED_TRACE(here);
  EXPECT_EQ(a.tag(), b.tag());
  EXPECT_EQ(a.layer(), b.layer());
  EXPECT_EQ(a.activeSelf(), b.activeSelf());
  if (!placedElsewhere) {
    EXPECT_EQ(a.transform().localPosition(), b.transform().localPosition());
    EXPECT_EQ(a.transform().localRotation(), b.transform().localRotation());
  }
  EXPECT_EQ(a.transform().localScale(), b.transform().localScale());
  ASSERT_EQ(a.components().size(), b.components().size());
  for (std::size_t i = 0; i < a.components().size(); ++i) {
    const platform::Component& x = *a.components()[i];
    const platform::Component& y = *b.components()[i];
    ASSERT_EQ(typeid(x), typeid(y));
    EXPECT_NE(&x, &y);
    EXPECT_EQ(x.enabled(), y.enabled());
    SCOPED_TRACE(typeid(x).name());
    compare(x, y);
  }
  ASSERT_EQ(a.children().size(), b.children().size());
  for (std::size_t i = 0; i < a.children().size(); ++i) {
    EXPECT_EQ(a.children()[i]->name(), b.children()[i]->name());
    CompareCopiedTree(*a.children()[i], *b.children()[i], compare, false, here + "/" + a.children()[i]->name());
  }
}

}  // namespace jm::test
