// The visitor's name over the dialog: above the head, centred on it, on screen
// and clear of the dialog's box, on a desktop and on a phone-shaped screen.
#include <gtest/gtest.h>

#include <memory>

#include "items/ItemsFixture.h"
#include "dialog/TitleDialogPosition.h"
#include "platform/ui/Text.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/WindowService.h"
#include "ui/CanvasManager.h"

using namespace jm;
using namespace jm::platform;

namespace {

class TitlePlacement : public test::ItemsFixture, public ::testing::WithParamInterface<Vec2> {
 protected:
  void AddRenderer(Engine& e) override {
    const Vec2 size = GetParam();
    e.AddService<WindowService>(std::make_unique<HeadlessWindow>(static_cast<int>(size.x), static_cast<int>(size.y)));
  }
};

}  // namespace

TEST_P(TitlePlacement, TheNameSitsAboveTheVisitorsHeadOnScreenAndClearOfTheBox) {
  Start({});
  NpcController& npc = FaceWaitingVisitor();
  CanvasManager& canvas = *gm().canvasManager;
  canvas.SetPanelDialog(true);  // as talking to the visitor does
  Seconds(0.6);
  ASSERT_TRUE(canvas.panelDialog->activeInHierarchy());
  auto* title = engine->scene().FindComponent<TitleDialogPosition>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->titleText->text, npc.npcData.npcName);
  const UiRect r = title->rectThis->rect();
  const UiRect area = title->object().parent()->GetComponent<LayoutRect>()->rect();
  const UiRect box = title->rectContent->rect();
  ASSERT_GT(area.width, 0);
  // On screen.
  EXPECT_GE(r.x, area.x);
  EXPECT_GE(r.y, area.y);
  EXPECT_LE(r.x + r.width, area.x + area.width + 0.5f);
  EXPECT_LE(r.y + r.height, area.y + area.height + 0.5f);
  // Never under the dialog's box.
  EXPECT_LE(r.y + r.height, box.y + 0.5f);
  // Centred on the head, and above it.
  const Vec3 head = npc.transform().position() + Vec3(0, TitleDialogPosition::kHeadHeight, 0);
  const Vec3 v = player->mainCam->WorldToViewport(head, area.width / area.height);
  EXPECT_NEAR(r.x + r.width / 2, area.x + v.x * area.width, 2.0f);
  const float headY = area.y + (1 - v.y) * area.height;
  EXPECT_LE(r.y + r.height, std::max(headY, box.y) + 0.5f);
  // Turning away moves it to the edge but keeps it on screen.
  LookAt(npc.transform().position() + Vec3(6, 1.2f, 0));
  Frames(2);
  const UiRect side = title->rectThis->rect();
  EXPECT_GE(side.x, area.x - 0.5f);
  EXPECT_LE(side.x + side.width, area.x + area.width + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, TitlePlacement, ::testing::Values(Vec2(1280, 720), Vec2(2340, 1080)));
