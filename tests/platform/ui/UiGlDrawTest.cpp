#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/gl/Gl.h"
#include "platform/window/SdlWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiService.h"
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
  const std::uint8_t* Px(int x, int y) const { return &pixels[(static_cast<std::size_t>(179 - y) * 320 + x) * 4]; }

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
  EXPECT_EQ(gl->lastDrawCalls(), 1);

  // A group faded to 0 hides what it holds.
  panel.object().AddComponent<UiGroup>().alpha = 0;
  Frame();
  EXPECT_LT(Px(80, 60)[0], 40);
}
