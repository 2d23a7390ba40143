#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UiFade.h"
#include "platform/ui/UiGroup.h"

using namespace jm::platform;
using jm::test::UiFixture;

namespace {

class UiFadeTest : public UiFixture {};

}  // namespace

TEST_F(UiFadeTest, ARealTimeFadeRunsWhileTheTimeScaleIsZeroAndShowsInTheLayout) {
  auto& canvas = MakeCanvas("C");
  auto& panel = MakePanel(canvas, "PanelPause", 0, 0, 400, 300);
  auto& group = panel.AddComponent<UiGroup>();
  auto& child = MakePanel(panel, "Inner", 10, 10, 100, 100);
  engine.clock().SetTimeScale(0);

  // Driven straight through the tween service, as the game's helpers do.
  TweenService::Of(engine).Value(0, 1, 0.25, [&](float a) { group.alpha = a; }).SetRealTime();
  for (int i = 0; i < 7; ++i) engine.RunFrame();  // ~0.117 s: about half way on the cubic
  const int n = ui.layout().NodeOf(&child);
  ASSERT_GE(n, 0);
  EXPECT_GT(ui.layout().nodes()[n].alpha, 0.2f);
  EXPECT_LT(ui.layout().nodes()[n].alpha, 0.8f);
  for (int i = 0; i < 9; ++i) engine.RunFrame();  // past 0.25 s of real time
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  EXPECT_EQ(engine.clock().time(), 0.0);  // game time stood still throughout

  // The helper form: alpha set at once, then faded out in real time.
  UiFade::Group(TweenService::Of(engine), group, 1, 0);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  for (int i = 0; i < 16; ++i) engine.RunFrame();
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  EXPECT_FLOAT_EQ(ui.layout().nodes()[ui.layout().NodeOf(&child)].alpha, 0.0f);
}

TEST_F(UiFadeTest, AGraphicFadingOutStopsCatchingTapsBeforeItsFirstFrame) {
  int clicks = 0;
  auto& canvas = MakeCanvas("C");
  MakeButton(canvas, "Under", 0, 0, &clicks);
  auto& cover = MakePanel(canvas, "Cover", 0, 0, 400, 400);
  engine.RunFrame();
  UiFade::Graphic(TweenService::Of(engine), *cover.GetComponent<Image>(), 0.95f, 0, 5.0);
  Tap({50, 40});
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(cover.GetComponent<Image>()->color.a, 0.9f);  // still visible, far from done
}
