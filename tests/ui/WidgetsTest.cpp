// The small widgets: the label that fits its text, the frame-rate display and
// its frame-rate policy, the version label, labels that face the player and
// the link button.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "platform/window/Application.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/WindowService.h"
#include "player/FacingPlayer.h"
#include "support/LogCapture.h"
#include "ui/AutoSizePrefferedText.h"
#include "ui/CreditButton.h"
#include "ui/DisplayFPS.h"
#include "ui/DisplayVersion.h"

using namespace jm;
using namespace jm::platform;

namespace {

// A headless engine with a window and the interface toolkit, at 1/60 s a frame.
struct WidgetRig {
  WidgetRig() {
    EngineConfig cfg;
    cfg.fixedFrameDt = 1.0 / 60.0;
    engine = std::make_unique<Engine>(cfg);
    auto& ws = engine->AddService<WindowService>(std::make_unique<HeadlessWindow>(1280, 720));
    // The service owns the window and this is a plain pointer to it; the downcast holds because
    // the window just made is a HeadlessWindow.
    window = static_cast<HeadlessWindow*>(&ws.window());
    engine->AddService<UiService>(*engine);
  }
  Scene& scene() { return engine->scene(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame();
  }
  std::unique_ptr<Engine> engine;
  HeadlessWindow* window = nullptr;
};

// Plain pointers to components in the rig's scene: a Label is good only as long as its WidgetRig.
struct Label {
  AutoSizePrefferedText* fit;
  Text* text;
  LayoutRect* rect;
  Image* plate;
};

// A maxWidth of 0 sets no limit: the width test relies on it to get a box as wide as its text plus
// 40.
Label MakeLabel(Scene& scene, AutoSizedRect mode, float maxWidth = 0) {
  SceneObject& box = scene.CreateObject("Box");
  // The starting 300 by 50 is what the tests look for on the side a mode must leave alone: 50 in
  // width mode, 300 in height mode.
  auto& rect = LayoutRect::Place(box, {0.5f, 0.5f}, {0, 0}, {300, 50});
  auto& plate = box.AddComponent<Image>();
  auto& text = scene.CreateObject("Text", &box).AddComponent<Text>();
  text.fontSize = 36;
  auto& fit = box.AddComponent<AutoSizePrefferedText>();
  fit.prefferedText = text;
  fit.autoSizedRectTf = rect;
  fit.chooseAutoSized = mode;
  fit.widthOffset = 40;
  fit.heightOffset = 10;
  fit.maxWidth = maxWidth;
  fit.plate = plate;
  return {&fit, &text, &rect, &plate};
}

}  // namespace

TEST(AutoSizePrefferedText, TheBoxFollowsTheTextOnTheChosenSidesAndDropsTheCloneSuffix) {
  WidgetRig rig;
  const Label w = MakeLabel(rig.scene(), AutoSizedRect::width);
  w.fit->ChangeText("Termometer(Clone)");
  EXPECT_EQ(w.text->text, "Termometer");
  const float shortWidth = w.rect->size.x;
  EXPECT_FLOAT_EQ(shortWidth, w.text->preferredWidth() + 40);
  EXPECT_EQ(w.rect->size.y, 50) << "width mode leaves the height";
  // Two suffixes in a row must both go, so stripping a single one would fail here.
  w.fit->ChangeText("Termometer Raksa Peninggalan Kakek(Clone)(Clone)");
  EXPECT_EQ(w.text->text, "Termometer Raksa Peninggalan Kakek");
  EXPECT_GT(w.rect->size.x, shortWidth);
  EXPECT_EQ(w.rect->size.y, 50);

  const Label h = MakeLabel(rig.scene(), AutoSizedRect::height);
  h.fit->ChangeText("Senter");
  EXPECT_EQ(h.rect->size.x, 300) << "height mode leaves the width";
  EXPECT_GT(h.rect->size.y, 36);

  // Both sides, with a limit: a long name wraps inside the widest box instead of running off.
  const Label both = MakeLabel(rig.scene(), AutoSizedRect::both, 600);
  both.fit->ChangeText("Batu");
  const float oneLine = both.rect->size.y;
  EXPECT_LT(both.rect->size.x, 600);
  // The limit holds for the whole box, its 40 of offset included, so the width must be exactly 600
  // and not 640.
  both.fit->ChangeText("Botol Semprot Air Suci Yang Diisi dari Sumur Tua di Belakang Rumah");
  EXPECT_EQ(both.rect->size.x, 600);
  // Both heights carry the 10 of heightOffset, which is taken off before lines are compared. Were
  // the one-line box 55 high, its text would be 45 and the wrapped box would need at least 100.
  EXPECT_GE(both.rect->size.y - 10, 2 * (oneLine - 10)) << "two lines or more";
  EXPECT_TRUE(both.plate->enabled());
  both.fit->ChangeText("");
  EXPECT_FALSE(both.plate->enabled()) << "no plate under an empty name";
}

TEST(DisplayFPS, ASteadySixtyFramesASecondReadsSixtyAndThePolicyCapsTheLoop) {
  WidgetRig rig;
  // Switched on first, so that finding it off after one frame proves the component did it.
  rig.window->SetVSync(true);
  SceneObject& o = rig.scene().CreateObject("DisplayFPS");
  auto& bg = o.AddComponent<Image>();
  auto& text = rig.scene().CreateObject("Text", &o).AddComponent<Text>();
  auto& fps = o.AddComponent<DisplayFPS>();
  fps.displayFpsBg = bg;
  fps.fpsText = text;
  rig.Frames(1);
  EXPECT_FALSE(rig.window->vsync());
  EXPECT_EQ(rig.window->targetFrameRate(), 240) << "the loop stays paced";
  // With the frame before, 31 steps of 1/60 s make a little over half a second, by which time the
  // display must have written its reading.
  rig.Frames(30);
  EXPECT_EQ(text.text, "60 FPS");
  EXPECT_NEAR(fps.fps, 60, 0.5f);
  fps.ShowFPS(false);
  EXPECT_FALSE(bg.enabled());
  EXPECT_FALSE(text.enabled());
  // Emptied by hand, so the next reading can only be a fresh write made while the display is
  // hidden.
  text.text = "";
  rig.Frames(1);
  EXPECT_EQ(text.text, "60 FPS") << "updated while hidden";
  fps.ShowFPS(true);
  EXPECT_TRUE(bg.enabled() && text.enabled());
}

TEST(DisplayVersion, ShowsTheBuildsVersionAfterAV) {
  WidgetRig rig;
  // The version text is shared by the whole process, so the old one is put back at the end for
  // later tests. EXPECT, unlike ASSERT, goes on after a mismatch, so the restoring line is still
  // reached.
  const std::string before = Application::VersionText();
  Application::SetVersionText("1.2.3");
  auto& text = rig.scene().CreateObject("Version").AddComponent<Text>();
  text.object().AddComponent<DisplayVersion>().versionText = text;
  rig.Frames(1);
  EXPECT_EQ(text.text, "v1.2.3");
  Application::SetVersionText(before);
}

TEST(FacingPlayer, ALabelTurnsAboutTheUprightToFaceAwayFromTheCamera) {
  WidgetRig rig;
  SceneObject& camObject = rig.scene().CreateObject("Camera");
  camObject.AddComponent<Camera>();
  SceneObject& label = rig.scene().CreateObject("Label");
  label.transform().SetPosition({2, 1.5f, 3});
  auto& facing = label.AddComponent<FacingPlayer>();
  struct Case {
    Vec3 camera;
  };
  // The label stands at x 2, z 3. The first camera, at x 2, z 0, leaves a flat offset of (0, 0,
  // 3), so forward must be (0, 0, 1); the second, at x 5, z 3, gives (-3, 0, 0) and forward (-1,
  // 0, 0).
  const Case cases[] = {{{2, 1.7f, 0}}, {{5, 3, 3}}, {{-4, 0.5f, 9}}, {{2.5f, 1.6f, 2}}};
  for (const Case& c : cases) {
    camObject.transform().SetPosition(c.camera);
    rig.Frames(1);
    Vec3 away = label.transform().position() - c.camera;
    away.y = 0;
    const Vec3 forward = label.transform().forward();
    EXPECT_NEAR(forward.y, 0, 1e-5f) << "upright";
    EXPECT_NEAR(glm::dot(forward, glm::normalize(away)), 1, 1e-4f) << c.camera.x << "," << c.camera.z;
    // playerDirection is the flat vector from label to camera at full length, the opposite of
    // away: (0, 0, -3) in the first case.
    EXPECT_NEAR(glm::length(facing.playerDirection + away), 0, 1e-4f);
  }
  // Straight below the camera there is no horizontal direction: a defined, upright turn.
  camObject.transform().SetPosition({2, 4, 3});
  rig.Frames(1);
  EXPECT_NEAR(label.transform().forward().y, 0, 1e-5f);
  EXPECT_FALSE(std::isnan(label.transform().forward().x));
}

TEST(CreditButton, OpensOnlyWebLinks) {
  WidgetRig rig;
  test::LogCapture log;
  auto& button = rig.scene().CreateObject("ButtonKredit").AddComponent<CreditButton>();
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme alone does not decide: the fifth address starts with https but holds blanks and a
  // semicolon, and must be refused.
  const Case cases[] = {{"https://example.org/jaga-malam", true}, {"http://example.org", true},
                        {"file:///etc/passwd", false},            {"javascript:alert(1)", false},
                        {"https://example.org/a b; rm -rf ~", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(button.GoToUrl(c.url), c.opened) << c.url;
}
