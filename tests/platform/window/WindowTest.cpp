/*
 * Exercises the window layer in two forms: a headless window, whose focus, minimising and close
 * button are simulated by calls, and an SDL window on the offscreen driver, which has a real GL
 * context. It covers size fallback, mouse capture, quitting, fullscreen and screenshots. Tests
 * that need frames hand the window to a WindowService inside an engine. The screenshot tests let
 * the engine run to its frame limit and then read the PNG back from disk.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>

#include "OffscreenWindow.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/window/Application.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/SdlWindow.h"
#include "platform/window/WindowService.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace jm::platform;
using jm::test::Frames;
using jm::test::OpenOffscreen;
using jm::test::Sized;

TEST(Window, UnusableSizesLogAndFallBackToTheDefault) {
  struct Case {
    int w, h;
  };
  // One bad side is enough to reject the pair: 640x0 does not keep its width, and 100000x10 is
  // refused for being too large.
  for (const Case c : {Case{0, 0}, Case{-5, 10}, Case{640, 0}, Case{100000, 10}}) {
    // A fresh capture for each case, so a message logged for an earlier size cannot satisfy this
    // one.
    jm::test::LogCapture log;
    HeadlessWindow window(c.w, c.h);
    EXPECT_EQ(window.size(), Vec2(1280, 720)) << c.w << "x" << c.h;
    EXPECT_TRUE(log.Contains("is not usable; using 1280x720")) << c.w << "x" << c.h;
  }
  jm::test::LogCapture log;
  HeadlessWindow window(640, 360);
  window.SetSize(0, 0);
  EXPECT_EQ(window.size(), Vec2(1280, 720));
  // The valid 640x360 logged nothing, so the single message comes from SetSize.
  EXPECT_EQ(log.Count("not usable"), 1);
}

TEST(Window, OffscreenWindowHasGLAndFallsBackFromAZeroSize) {
  jm::test::LogCapture log;
  auto w = OpenOffscreen(Sized(0, 0));
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->hasGL());
  EXPECT_EQ(w->mode(), WindowMode::Offscreen);
  EXPECT_EQ(w->size(), Vec2(1280, 720));
  // On a high-density display a window can have more pixels than its logical size, so only a lower
  // bound holds everywhere.
  EXPECT_GE(w->pixelSize().x, w->size().x);
  EXPECT_TRUE(log.Contains("is not usable"));
  EXPECT_FALSE(w->glVersion().empty());
  w->SetSize(640, 360);
  EXPECT_EQ(w->size(), Vec2(640, 360));
}

TEST(Window, OpenGLEsContextServesWhenDesktopGLIsNotWanted) {
  WindowConfig config = Sized(64, 64);
  config.onlyGles = true;
  auto w = OpenOffscreen(config);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isGles());
  EXPECT_NE(w->glVersion().find("OpenGL ES 3"), std::string::npos) << w->glVersion();
  Screenshot::Image image;
  EXPECT_TRUE(w->ReadPixels(image));
  EXPECT_EQ(image.width, 64);
}

// Capture is a standing request that takes effect while no owner needs the pointer and the window
// is focused and not minimised. Since the request is remembered, capture comes back without a
// second SetMouseCaptured call once the obstacle is gone.
TEST(Window, CaptureIsHeldBackWhileAPanelNeedsThePointerOrFocusIsGone) {
  HeadlessWindow w;
  w.SetMouseCaptured(true);
  EXPECT_TRUE(w.mouseCaptured());
  // Only the addresses of these two matter, as the keys that tell one owner from another.
  int panel = 0, other = 0;
  w.SetPointerNeeded(&panel, true);
  w.SetPointerNeeded(&other, true);
  EXPECT_FALSE(w.mouseCaptured());
  w.SetPointerNeeded(&panel, false);
  EXPECT_FALSE(w.mouseCaptured());  // the other panel is still open
  w.SetPointerNeeded(&other, false);
  EXPECT_TRUE(w.mouseCaptured());
  // An owner counts once however often it asks, and releasing one it never held changes nothing.
  w.SetPointerNeeded(&panel, true);
  w.SetPointerNeeded(&panel, true);
  w.SetPointerNeeded(&other, false);
  EXPECT_FALSE(w.mouseCaptured());
  w.SetPointerNeeded(&panel, false);
  EXPECT_TRUE(w.mouseCaptured());
  std::vector<bool> focus;
  w.onFocusChanged.Add([&](bool gained) { focus.push_back(gained); });
  w.SimulateFocus(false);
  EXPECT_FALSE(w.mouseCaptured());
  w.SimulateFocus(true);
  EXPECT_TRUE(w.mouseCaptured());
  w.SimulateMinimized(true);
  EXPECT_FALSE(w.mouseCaptured());
  // Minimising came after both entries and added none, so it suspends capture without reporting a
  // focus change.
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}

TEST(Window, CloseButtonQuitsNormallyAndF11TogglesFullscreen) {
  Engine engine(Frames(100));
  auto& service = engine.AddService<WindowService>(std::make_unique<HeadlessWindow>());
  auto& input = engine.AddService<Input>();
  auto& window = static_cast<HeadlessWindow&>(service.window());
  EXPECT_EQ(Window::Current(), &window);
  input.FeedKey(Key::F11, true);
  engine.RunFrame();
  EXPECT_TRUE(window.fullscreen());
  // Toggling needs a new press, so the key is let go and pressed again before the next frame. The
  // frame after that still has F11 held down and must not toggle once more.
  input.FeedKey(Key::F11, false);
  input.FeedKey(Key::F11, true);
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_FALSE(window.fullscreen());
  window.SimulateCloseButton();
  EXPECT_EQ(engine.Run(), 0);
  // The three frames are the RunFrame calls above. The close request was already pending when Run
  // began, so Run added none.
  EXPECT_EQ(engine.clock().frame(), 3u);  // quit at once, not after 100 frames
}

TEST(Window, ScreenshotOfTheLastOffscreenFrameIsWrittenAsPng) {
  jm::test::TempDir dir("shot");
  const auto png = dir / "last.png";
  {
    Engine engine(Frames(3));
    auto& service = engine.AddService<WindowService>(OpenOffscreen(Sized(64, 32)));
    service.SetScreenshotPath(png);
    jm::test::LogCapture log;
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_TRUE(log.Contains("[3] info: Screenshot: wrote"));
  }
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb_image return RGBA whatever the file holds, so pixels[3] below is the
  // alpha of the first pixel.
  unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 4);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 32);
  // The night clear colour: dark, slightly blue, opaque.
  EXPECT_LT(pixels[0], 20);
  EXPECT_GT(pixels[2], pixels[0]);
  EXPECT_EQ(pixels[3], 255);
  stbi_image_free(pixels);
}

TEST(Window, RendererReadBackIsPreferredAndHeadlessRunsWriteNoScreenshot) {
  jm::test::TempDir dir("shot");
  Screenshot::SetReader([](Screenshot::Image& img) {
    // The first row in memory is red and the second blue, and the last field marks the image as
    // bottom-up. PNG rows run from the top, so the writer has to flip them and the blue row leads
    // the file.
    img = {2, 2, {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255}, true};
    return true;
  });
  {
    Engine engine(Frames(1));
    engine.AddService<WindowService>(std::make_unique<HeadlessWindow>()).SetScreenshotPath(dir / "r.png");
    engine.Run();
  }
  // The reader is shared by the whole process. Left in place, it would supply a picture to the
  // headless run below, which must have none, and to later tests.
  Screenshot::SetReader({});
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load((dir / "r.png").string().c_str(), &w, &h, &n, 4);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels[2], 255);  // bottom-up: the blue rows come first in the file
  stbi_image_free(pixels);

  jm::test::LogCapture log;
  {
    Engine engine(Frames(1));
    engine.AddService<WindowService>(std::make_unique<HeadlessWindow>()).SetScreenshotPath(dir / "h.png");
    engine.Run();
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "h.png"));
  EXPECT_TRUE(log.Contains("nothing is drawn in a headless run"));
}

TEST(Window, ApplicationGivesTheVersionAndQuits) {
  Application::SetVersionText("1.2.3");
  EXPECT_EQ(Application::VersionText(), "1.2.3");
  Engine engine;
  // Quit is given no engine, so it has to find the live one by itself.
  Application::Quit();
  EXPECT_TRUE(engine.quitRequested());
}
