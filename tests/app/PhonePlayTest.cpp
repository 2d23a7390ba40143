// Phone play on the desktop (--phone): a 2340x1080 frame with a camera cut-out
// band of 100 pixels on each short side. On the HUD and in every panel nothing
// of the interface lies in a band, the on-screen controls show, and every
// control is at least 48 dp each way at the density of a 1080-pixel phone
// (420 dpi: 2.625 pixels a dp). A panel's dim is the one thing that covers the
// bands: it reaches the screen's edges, so the world never shows bright beside it.
#include <algorithm>

#include "dialog/Subtitle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/WindowService.h"
#include "player/TouchControls.h"
#include "support/GameplayFixture.h"
#include "ui/CanvasManager.h"

namespace jm::test {
namespace {

using platform::Ref;
using platform::SceneObject;
using platform::UiNode;
using platform::UiRect;

constexpr float kW = 2340, kH = 1080, kBand = 100;
constexpr float kPixelsPerDp = 2.625f, kMinTargetDp = 48;

class PhonePlay : public GameplayFixture {
 protected:
  PhonePlay() : GameplayFixture("phone-play") {
    NewEngine(4);
    auto& windows = engine->AddService<platform::WindowService>(std::make_unique<platform::HeadlessWindow>(static_cast<int>(kW), static_cast<int>(kH)));
    windows.window().SetPhoneMode(true, kBand);
    EXPECT_TRUE(LoadGameplay());
    Frames(30);
  }
  CanvasManager& canvas() { return *gm().canvasManager; }

  // What the player would see or touch of the screen-space interface: its
  // name, where it is and whether it takes touches.
  struct Seen {
    std::string name;
    UiRect rect;
    bool target;
  };
  std::vector<Seen> SeenElements() {
    ui->Layout();
    std::vector<Seen> seen;
    const auto& canvases = ui->layout().canvases();
    for (const UiNode& n : ui->layout().nodes()) {
      const auto& c = canvases[n.canvas];
      if (c.world || !n.object || !n.object->activeInHierarchy() || n.alpha <= 0.01f) continue;
      const bool drawn = (n.image && n.image->enabled() && n.image->color.a > 0.01f) || (n.text && !n.text->text.empty());
      const bool target = (n.button || n.hasHandler) && n.interactable;
      if (!drawn && !target) continue;
      // What the clip leaves of it, in window pixels.
      const float x0 = std::max(n.visual.x, n.clip.x), x1 = std::min(n.visual.x + n.visual.width, n.clip.x + n.clip.width);
      const float y0 = std::max(n.visual.y, n.clip.y), y1 = std::min(n.visual.y + n.visual.height, n.clip.y + n.clip.height);
      if (x1 <= x0 || y1 <= y0) continue;
      seen.push_back({n.object->name(), {x0 * c.scale, y0 * c.scale, (x1 - x0) * c.scale, (y1 - y0) * c.scale}, target});
    }
    return seen;
  }
  static bool CoversTheScreen(const Seen& s) {
    return s.rect.x <= 0.5f && s.rect.y <= 0.5f && s.rect.x + s.rect.width >= kW - 0.5f &&
           s.rect.y + s.rect.height >= kH - 0.5f;
  }
  void ExpectClearOfTheBandsWithThumbSizedTargets(const char* screen) {
    int targets = 0;
    for (const Seen& s : SeenElements()) {
      if (!s.target && CoversTheScreen(s)) continue;  // a dim, not the interface
      EXPECT_GE(s.rect.x, kBand - 0.5f) << screen << ": " << s.name << " reaches into the left band";
      EXPECT_LE(s.rect.x + s.rect.width, kW - kBand + 0.5f) << screen << ": " << s.name << " reaches into the right band";
      if (!s.target) continue;
      ++targets;
      EXPECT_GE(std::min(s.rect.width, s.rect.height) / kPixelsPerDp, kMinTargetDp - 0.5f)
          << screen << ": " << s.name << " is " << s.rect.width << "x" << s.rect.height << " pixels";
    }
    EXPECT_GT(targets, 1) << screen;
  }
};

TEST_F(PhonePlay, TheHudAndEveryPanelStayClearOfTheCutOutAndThePanelsDimItToo) {
  auto* touch = engine->scene().FindComponent<TouchControls>();
  ASSERT_NE(touch, nullptr);
  EXPECT_TRUE(touch->touchPlay()) << "phone play shows the on-screen controls before any touch";
  ASSERT_NE(touch->stick.get(), nullptr);
  EXPECT_TRUE(touch->stick->activeInHierarchy());
  ExpectClearOfTheBandsWithThumbSizedTargets("HUD");
  for (const Seen& s : SeenElements()) EXPECT_FALSE(CoversTheScreen(s)) << "HUD: " << s.name << " covers the view";
  // A visitor's line on screen leaves the stick in full view.
  auto* subtitle = engine->scene().FindComponent<Subtitle>();
  ASSERT_NE(subtitle, nullptr);
  subtitle->Show("Tika Sambal", "Assalamualaikum, Ustaz. Saya antre di sini, ya? Sudah lama saya menunggu.", 5);
  Frames(1);
  const auto onScreen = SeenElements();
  auto find = [&](const char* name) {
    const auto it = std::find_if(onScreen.begin(), onScreen.end(), [&](const Seen& s) { return s.name == name; });
    return it == onScreen.end() ? nullptr : &*it;
  };
  const Seen* band = find("SubtitleBand");
  const Seen* stick = find("Joystick");
  ASSERT_TRUE(band && stick);
  EXPECT_GE(band->rect.x, stick->rect.x + stick->rect.width) << "the subtitle covers the stick";
  subtitle->Hide();

  struct Panel {
    const char* name;
    void (CanvasManager::*set)(bool);
    Ref<SceneObject> CanvasManager::*object;
  };
  const Panel panels[] = {{"dialog", &CanvasManager::SetPanelDialog, &CanvasManager::panelDialog},
                          {"shop", &CanvasManager::SetPanelShop, &CanvasManager::panelShop},
                          {"pause", &CanvasManager::SetPanelPause, &CanvasManager::panelPause},
                          {"report", &CanvasManager::SetPanelResult, &CanvasManager::panelResult},
                          {"settings", &CanvasManager::SetPanelSetting, &CanvasManager::panelSetting}};
  for (const Panel& p : panels) {
    (canvas().*p.set)(true);
    Seconds(0.6);
    ASSERT_TRUE(CanvasManager::IsOpen(canvas().*p.object)) << p.name;
    ExpectClearOfTheBandsWithThumbSizedTargets(p.name);
    const auto seen = SeenElements();
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const Seen& s) { return !s.target && CoversTheScreen(s); }))
        << p.name << ": its dim stops short of the cut-out bands";
    (canvas().*p.set)(false);
    Seconds(0.6);
  }
}

}  // namespace
}  // namespace jm::test
