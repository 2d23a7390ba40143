/*
 * Checks the easing curves at known points and drives tweens through an Engine by running frames
 * and reading the values they set. Time moves only through RunFrame, a sixtieth of a second per
 * call, so frame counts stand for exact durations.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenService.h"

using namespace jm::platform;

TEST(Ease, KnownValues) {
  // The expected numbers follow from the formulas: InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625. The
  // Back curves are checked only at an end, where they must meet 0 or 1 exactly.
  const struct {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InSine, 0.5f, 0.29289f},    {Ease::OutSine, 0.5f, 0.70711f}, {Ease::InOutSine, 0.25f, 0.14645f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBack, 1.0f, 1.0f},    {Ease::InBack, 0.0f, 0.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease);
}

TEST(Tween, AnimatesFrameByFrameAndEndsExactlyOnTheTarget) {
  Engine engine;
  std::vector<float> values;
  int completed = 0;
  TweenService::Of(engine).Value(0, 10, 0.5, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear).OnComplete([&] {
    ++completed;
  });
  for (int i = 0; i < 40; ++i) engine.RunFrame();
  // 0.5 s is 30 frames; the ten further frames must add no value. Index 14 is the 15th frame, 0.25
  // s in and so halfway.
  ASSERT_EQ(values.size(), 30u);
  EXPECT_NEAR(values[14], 5.0f, 1e-4f);
  EXPECT_FLOAT_EQ(values.back(), 10.0f);
  EXPECT_EQ(completed, 1);
}

TEST(Tween, DelayPingPongAndEndlessLoops) {
  Engine engine;
  SceneObject& o = engine.scene().CreateObject("bob");
  // A loop count of -1 never ends. One way takes 60 frames, there and back 120.
  TweenService::Of(engine).LocalMove(o, Vec3(0, 1, 0), 1.0).SetLoops(-1, LoopType::PingPong).SetDelay(0.5);
  for (int i = 0; i < 30; ++i) engine.RunFrame();  // t = 0.5: delay just over
  EXPECT_NEAR(o.transform().localPosition().y, 0.0f, 1e-4f);
  for (int i = 0; i < 60; ++i) engine.RunFrame();  // up
  EXPECT_NEAR(o.transform().localPosition().y, 1.0f, 1e-4f);
  for (int i = 0; i < 30; ++i) engine.RunFrame();  // halfway down
  EXPECT_NEAR(o.transform().localPosition().y, 0.5f, 1e-3f);
  // 30 frames finish the way down, then ten full rounds return to the same spot, which would show
  // any drift.
  for (int i = 0; i < 30 + 120 * 10; ++i) engine.RunFrame();
  EXPECT_NEAR(o.transform().localPosition().y, 0.0f, 1e-3f);
  EXPECT_EQ(TweenService::Of(engine).ActiveCount(), 1u);
}

TEST(Tween, KillAllStopsEveryTweenOfAnObjectAndDestroyedTargetsStop) {
  Engine engine;
  SceneObject& a = engine.scene().CreateObject("a");
  SceneObject& b = engine.scene().CreateObject("b");
  TweenService::Of(engine).Scale(a, Vec3(2), 1.0);
  TweenService::Of(engine).Rotation(a, EulerToQuat({0, 90, 0}), 1.0);
  TweenService::Of(engine).Scale(b, Vec3(3), 1.0);
  engine.RunFrame();
  EXPECT_EQ(TweenService::Of(engine).KillAll(a), 2);
  // Taken after one frame, partway to the target, so a tween still running would change it in the
  // frames below.
  const Vec3 scaleA = a.transform().localScale();
  engine.scene().Destroy(b);
  for (int i = 0; i < 10; ++i) engine.RunFrame();
  EXPECT_EQ(a.transform().localScale(), scaleA);
  // The two of a were killed, and the one of b went with its object.
  EXPECT_EQ(TweenService::Of(engine).ActiveCount(), 0u);
}
