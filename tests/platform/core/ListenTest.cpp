// Handlers a component connects with Listen are bound to it: skipped from the
// moment it is destroyed, removed when it is freed, harmless when the signal goes first.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

using namespace jm::platform;

namespace {

class Listener : public Component {
 public:
  explicit Listener(Signal<int>& s) : signal_(s) {}
  void OnActivated() override { heard_ = Listen(signal_, [this](int v) { sum += v; }); }
  void OnDeactivated() override { heard_.Disconnect(); }
  int sum = 0;

 private:
  Signal<int>& signal_;
  Connection heard_;
};

}  // namespace

TEST(Listen, ADestroyedComponentIsNotCalledAndItsHandlerEndsWhenItIsFreed) {
  Engine engine;
  Signal<int> signal;
  SceneObject& o = engine.scene().CreateObject("listener");
  Listener& l = o.AddComponent<Listener>(signal);
  const Ref<Listener> ref(l);
  signal.Raise(2);
  EXPECT_EQ(l.sum, 2);
  o.SetActive(false);
  signal.Raise(10);
  EXPECT_EQ(l.sum, 2);
  o.SetActive(true);
  signal.Raise(3);
  EXPECT_EQ(l.sum, 5);

  engine.scene().Destroy(o);
  signal.Raise(100);  // destroyed, not yet freed: no longer called
  EXPECT_EQ(l.sum, 5);
  engine.RunFrame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(signal.Count(), 0u);
  signal.Raise(1000);  // would run on freed memory if the handler were left behind
}

TEST(Listen, AComponentOutlivingItsSignalLeavesNothingBehind) {
  Engine engine;
  auto signal = std::make_unique<Signal<int>>();
  SceneObject& o = engine.scene().CreateObject("listener");
  Listener& l = o.AddComponent<Listener>(*signal);
  signal->Raise(4);
  EXPECT_EQ(l.sum, 4);
  signal.reset();
  engine.scene().Destroy(o);  // deactivation disconnects from a signal that is gone
  engine.RunFrame();
}
