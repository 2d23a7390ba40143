/*
 * Draws interface elements through a real GL context and checks the pixels that come back. The
 * fixture opens an offscreen 320x180 window, adds a clearing service and the interface service,
 * and makes a canvas whose units equal pixels. Tests add elements with Rect, call Frame to render
 * and copy the framebuffer, then sample it with Px. Where no GL context can be had, they skip
 * before drawing. The draw list and the drawer's call count are checked too, so batching is
 * covered as well as colour.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/Gl.h"
#include "platform/window/SdlWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiService.h"
#include "platform/ui/UiSprites.h"
#include "platform/ui/gl/GlUiDrawer.h"

using namespace jm::platform;

namespace {

// A 320x180 offscreen context cleared to black each frame, the interface over it.
class ClearToBlack : public Service {
 public:
  void OnRender() override {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

// The constructor tolerates a failed window, leaving it null, so each test has to check window and
// hasGL() before it calls Frame, which issues GL calls directly.
class UiGl : public ::testing::Test {
 protected:
  UiGl() {
    WindowConfig config;
    config.width = 320;
    config.height = 180;
    config.vsync = false;
    std::string error;
    window = SdlWindow::Open(WindowMode::Offscreen, config, error);
    if (window) Window::SetCurrent(window.get());
    // Added ahead of the interface service so that the clear comes before the interface is drawn;
    // the other way round would wipe the elements out.
    engine.AddService<ClearToBlack>();
    ui = &engine.AddService<UiService>(engine);
    canvas = &engine.scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>().referenceResolution = {320, 180};
  }
  ~UiGl() override {
    ui = nullptr;
    Window::SetCurrent(nullptr);
  }

  SceneObject& Rect(const char* name, float x, float y, float w, float h) {
    auto& o = engine.scene().CreateObject(name, canvas);
    auto& r = o.AddComponent<LayoutRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.offset = {x, y};
    r.size = {w, h};
    return o;
  }

  // Runs a frame and reads the window back, rows from the top.
  void Frame() {
    engine.RunFrame();
    pixels.assign(320 * 180 * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 320, 180, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }
  // GL returns the bottom row first, so y is flipped to count from the top. Px(80, 60) reads row
  // 119, at byte (119 * 320 + 80) * 4 = 152640. Valid only after Frame has filled pixels, with x
  // in 0..319 and y in 0..179.
  const std::uint8_t* Px(int x, int y) const { return &pixels[(static_cast<std::size_t>(179 - y) * 320 + x) * 4]; }

  // Declared before engine because members are destroyed in reverse order: the engine and its
  // services go first, while the window still exists.
  std::unique_ptr<SdlWindow> window;
  Engine engine;
  std::vector<std::uint8_t> pixels;
  UiService* ui = nullptr;
  SceneObject* canvas = nullptr;
};

}  // namespace

TEST_F(UiGl, PanelsWithRoundedCornersAndTextAreDrawnOverTheFrame) {
  if (!window || !window->hasGL()) GTEST_SKIP() << "no GL context on this machine";
  auto& panel = Rect("Panel", 10, 10, 140, 100).AddComponent<Image>();
  panel.color = Color::Red();
  // The corner's circle is centred at (40, 40). The pixel (12, 12) lies about 39.6 away from it,
  // beyond the radius of 30, so it must stay black.
  panel.cornerRadius = 30;
  auto& label = Rect("Label", 170, 10, 140, 100).AddComponent<Text>();
  label.text = "<b>HHH</b>";
  label.fontSize = 60;
  Frame();
  EXPECT_GT(Px(80, 60)[0], 240);  // inside the panel: red
  EXPECT_LT(Px(80, 60)[1], 20);
  EXPECT_LT(Px(12, 12)[0], 40);   // the rounded corner is cut away
  int lit = 0;
  for (int y = 10; y < 110; ++y)
    for (int x = 170; x < 310; ++x) lit += Px(x, y)[1] > 200;
  EXPECT_GT(lit, 300);  // the letters' white strokes
  auto* gl = dynamic_cast<GlUiDrawer*>(ui->drawer());
  ASSERT_NE(gl, nullptr);
  // The rounded panel and the text have to share a single draw call even though they need
  // different shading.
  EXPECT_EQ(gl->lastDrawCalls(), 1);

  // A group faded to 0 hides what it holds.
  panel.object().AddComponent<UiGroup>().alpha = 0;
  Frame();
  EXPECT_LT(Px(80, 60)[0], 40);
}

// Runs one element per case so that its batch carries that kind's needs and no others. A missing
// flag could go unnoticed in a mixed batch, where another quad might have set it.
TEST_F(UiGl, EachKindOfQuadAloneInItsBatchIsDrawnWithWhatItNeeds) {
  if (!window || !window->hasGL()) GTEST_SKIP() << "no GL context on this machine";
  UiSprites::Register("uji-hijau", std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{0, 255, 0, 255}, "uji-hijau"));
  struct Case {
    const char* name;
    std::uint8_t needs;
    std::function<void(SceneObject&)> make;
    std::function<void()> check;
  };
  auto red = [this](int x, int y) { return Px(x, y)[0] > 200 && Px(x, y)[1] < 40; };
  auto dark = [this](int x, int y) { return Px(x, y)[0] < 40 && Px(x, y)[1] < 40; };
  const Case cases[] = {
      {"plain", 0, [](SceneObject& o) { o.AddComponent<Image>().color = Color::Red(); },
       [&] { EXPECT_TRUE(red(80, 60) && red(11, 11)); }},
      {"rounded", kUiRounded,
       [](SceneObject& o) {
         auto& i = o.AddComponent<Image>();
         i.color = Color::Red();
         i.cornerRadius = 30;
       },
       [&] { EXPECT_TRUE(red(80, 60) && dark(12, 12)); }},
      {"radial", kUiRadial,  // half of it, clockwise from the top: the right half
       [](SceneObject& o) {
         auto& i = o.AddComponent<Image>();
         i.color = Color::Red();
         i.fill = ImageFill::Radial;
         // The rectangle spans x 10 to 150, so its centre is x 80. The check samples x 115 in the
         // filled half and x 45 in the empty half.
         i.fillAmount = 0.5f;
       },
       [&] { EXPECT_TRUE(red(115, 60) && dark(45, 60)); }},
      {"sprite", kUiSprite, [](SceneObject& o) { o.AddComponent<Image>().sprite = "uji-hijau"; },
       [&] { EXPECT_GT(Px(80, 60)[1], 200); }},
      {"text", kUiAtlas,
       [](SceneObject& o) {
         auto& t = o.AddComponent<Text>();
         t.text = "<b>HHH</b>";
         t.fontSize = 60;
       },
       [&] {
         int lit = 0;
         for (int y = 10; y < 110; ++y)
           for (int x = 10; x < 150; ++x) lit += Px(x, y)[1] > 200;
         EXPECT_GT(lit, 300);
       }},
  };
  SceneObject* last = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's element must go first, or the batch would combine the needs of both and
    // the exact comparison below would fail.
    if (last) engine.scene().Destroy(*last);
    last = &Rect(c.name, 10, 10, 140, 100);
    c.make(*last);
    Frame();
    // Builds the list for the same scene that was just rendered, so the flags and the pixels
    // describe one state.
    const UiDrawList& list = ui->BuildDrawList();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].needs, c.needs);
    c.check();
  }
}
