/*
 * Runs the notice service, the separate notice box and the game's signals on a small hand-built
 * scene, stepping the engine frame by frame. The notice service holds one notice on screen and one
 * waiting, so its tests send requests, run frames and then read its fields, the box scale and the
 * log. The separate box has no waiting slot: a new message takes over at once. The signal test
 * raises signals with and without handlers attached.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "shift/CoreManager.h"
#include "shift/GameEventManager.h"
#include "shift/ShowNotif.h"
#include "support/LogCapture.h"

using namespace jm;
using namespace jm::platform;

namespace {

// A notice service with its box and text, as the scene builds it.
struct Notices {
  Engine engine;
  CoreManager* core;
  Text* text;
  LayoutRect* box;
  Notices() {
    SceneObject& root = engine.scene().CreateObject("CoreManager");
    core = &root.AddComponent<CoreManager>();
    SceneObject& b = engine.scene().CreateObject("Box", &root);
    box = &b.AddComponent<LayoutRect>();
    b.transform().SetLocalScale(Vec3(0));
    text = &engine.scene().CreateObject("Text", &b).AddComponent<Text>();
    core->rectTransform = box;
    core->complainText = text;
  }
  // Counts 60 frames to the second. Adding 0.5 before the cast rounds to the nearest frame, so 1.1
  // s gives 66 frames even if the product falls just below 66.
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.RunFrame();
  }
};

}  // namespace

TEST(NoticeService, ThreeNoticesInOneFrameShowTheFirstThenTheThirdAndLoseTheSecond) {
  jm::test::LogCapture log;
  Notices n;
  n.core->ShowNotif("satu", 3);
  n.core->ShowNotif("dua", 3);
  n.core->ShowNotif("tiga", 5);
  EXPECT_EQ(n.text->text, "satu");
  // There is a single waiting slot, so "tiga" has overwritten "dua" here. "dua" reaches the log
  // but not the screen.
  EXPECT_EQ(n.core->stringTemp, "tiga");
  EXPECT_EQ(log.Count("Notice: "), 3);  // every request is on record, shown or not
  n.Seconds(0.6);
  EXPECT_FLOAT_EQ(n.box->object().transform().localScale().x, 1.0f);  // grown in (0.5 s)
  EXPECT_GT(n.box->size.x, 50.0f);
  n.Seconds(2.4);
  // 0.6 s and 2.4 s add up to the first notice's 3 s, when the waiting one takes its place. The
  // hand-over empties the slot: its text is cleared and its duration reads 1, not the 5 that was
  // asked for.
  EXPECT_EQ(n.text->text, "tiga");
  EXPECT_TRUE(n.core->isNotifActive);
  EXPECT_TRUE(n.core->stringTemp.empty());
  EXPECT_FLOAT_EQ(n.core->durationTemp, 1.0f);
  n.Seconds(5);
  EXPECT_FALSE(n.core->isNotifActive);
  n.Seconds(0.6);
  EXPECT_FLOAT_EQ(n.box->object().transform().localScale().x, 0.0f);  // shrunk away
  EXPECT_EQ(log.Count("Notice: dua"), 1);
}

TEST(NoticeService, BusyTimeRunsOnGameTimeWhileTheBoxAnimatesInRealTime) {
  Notices n;
  n.core->ShowNotif("jeda", 1);
  n.engine.clock().SetTimeScale(0);
  n.Seconds(2);
  EXPECT_FLOAT_EQ(n.box->object().transform().localScale().x, 0.0f);  // grew and shrank on real time
  EXPECT_TRUE(n.core->isNotifActive);
  // The box has already gone, yet the service still counts as busy because game time stood still.
  // Both requests therefore go to the waiting slot, where "b" replaces "a".
  n.core->ShowNotif("a", 1);
  n.core->ShowNotif("b", 1);
  EXPECT_EQ(n.core->stringTemp, "b");
  n.engine.clock().SetTimeScale(1);
  n.Seconds(1.1);
  EXPECT_EQ(n.text->text, "b");
}

TEST(NoticeService, ANoticeWhileFreeShowsAtOnceEvenDuringTheShrink) {
  Notices n;
  n.core->ShowNotif("pertama", 1);
  n.Seconds(1.2);  // freed at 1 s, shrinking
  ASSERT_FALSE(n.core->isNotifActive);
  // The shrink is about 0.2 s into its 0.5 s here. If it went on writing the scale after this
  // call, the box would not stand at full size 0.6 s later.
  n.core->ShowNotif("kedua", 2);
  EXPECT_EQ(n.text->text, "kedua");
  n.Seconds(0.6);
  EXPECT_FLOAT_EQ(n.box->object().transform().localScale().x, 1.0f);
}

TEST(NoticeService, ALaterDuplicateDestroysItsOwnObject) {
  Engine engine;
  auto& first = engine.scene().CreateObject("A").AddComponent<CoreManager>();
  auto& second = engine.scene().CreateObject("B").AddComponent<CoreManager>();
  engine.RunFrame();
  EXPECT_EQ(CoreManager::Instance, &first);
  (void)second;
  EXPECT_EQ(engine.scene().Find("B"), nullptr);
  EXPECT_NE(engine.persistentScene().Find("A"), nullptr);  // kept across scene loads
}

TEST(ShowNotifBox, ANewMessageReplacesTheOneOnScreenAndShrinksAfterItsTime) {
  jm::test::LogCapture log;
  Engine engine;
  SceneObject& box = engine.scene().CreateObject("ShowNotif");
  box.AddComponent<LayoutRect>();
  box.transform().SetLocalScale(Vec3(0));
  Text& text = engine.scene().CreateObject("Text", &box).AddComponent<Text>();
  auto& notif = box.AddComponent<ShowNotif>();
  engine.RunFrame();
  notif.ShowNotikasi("You Need A Key!", 1);
  notif.ShowNotikasi("Tidak Ada Iklan Yang Tersedia", 1);
  EXPECT_EQ(text.text, "Tidak Ada Iklan Yang Tersedia");
  // Frame 30 is 0.5 s, when the box is fully grown. Frame 90 is 1.5 s, which covers the 1 s
  // message and the 0.5 s shrink.
  for (int i = 0; i < 30; ++i) engine.RunFrame();
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 1.0f);
  for (int i = 0; i < 60; ++i) engine.RunFrame();
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 0.0f);
  EXPECT_TRUE(log.Contains("Notice: You Need A Key!"));
}

TEST(GameSignals, SignalsCallHandlersInOrderAndRaisingWithNoneDoesNothing) {
  Engine engine;
  auto& events = engine.scene().CreateObject("E").AddComponent<GameEventManager>();
  events.ChangeTas();
  events.SensitivityChange(0.5f);
  events.RandomWarnaMata();
  std::string order;
  float sensitivity = 0;
  events.OnChangeTas.Add([&] { order += "a"; });
  const auto b = events.OnChangeTas.Add([&] { order += "b"; });
  events.OnSensitityChange.Add([&](float v) { sensitivity = v; });
  events.ChangeTas();
  events.OnChangeTas.Remove(b);
  events.ChangeTas();
  events.SensitivityChange(0.7f);
  // The first raise gives "ab"; with b removed through the value Add returned, the second adds
  // just "a".
  EXPECT_EQ(order, "aba");
  EXPECT_FLOAT_EQ(sensitivity, 0.7f);
}
