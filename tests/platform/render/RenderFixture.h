#pragma once
// A GL test bed: an offscreen 320x180 context, an engine with the renderer,
// helpers that build objects and read back regions of the drawn frame.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightRoom.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/window/SdlWindow.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace jm::test {

using namespace jm::platform;

// The offscreen SDL window, with a size and a context the test can take away
// (a minimised window, a lost context).
class TestGlWindow : public Window {
 public:
  TestGlWindow(int width, int height) : w_(width), h_(height) {
    std::string error;
    WindowConfig config;
    config.width = width;
    config.height = height;
    config.vsync = false;
    inner_ = SdlWindow::Open(WindowMode::Offscreen, config, error);
    EXPECT_TRUE(inner_) << error;
  }
  void SetPixelSize(int width, int height) { w_ = width, h_ = height; }
  void SetContextLost(bool lost) { lost_ = lost; }
  WindowMode mode() const override { return WindowMode::Offscreen; }
  Vec2 size() const override { return {static_cast<float>(w_), static_cast<float>(h_)}; }
  Vec2 pixelSize() const override { return size(); }
  bool hasGL() const override { return inner_ && inner_->hasGL() && !lost_; }
  bool OpenLink(const std::string&) override { return false; }

 private:
  std::unique_ptr<SdlWindow> inner_;
  int w_, h_;
  bool lost_ = false;
};

inline const std::uint8_t* Px(const Screenshot::Image& img, int x, int y) {
  return &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
}

// Mean colour of a region, channels 0..1.
struct Rgb {
  float r = 0, g = 0, b = 0;
  float Luma() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};

inline Rgb Mean(const Screenshot::Image& img, float x0, float y0, float x1, float y1) {
  Rgb m;
  int n = 0;
  for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y)
    for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x, ++n) {
      const std::uint8_t* p = Px(img, x, y);
      m.r += p[0] / 255.0f, m.g += p[1] / 255.0f, m.b += p[2] / 255.0f;
    }
  if (n) m.r /= n, m.g /= n, m.b /= n;
  return m;
}

class RenderTest : public ::testing::Test {
 protected:
  RenderTest(bool withGL = true) {
    if (withGL) {
#if defined(__SANITIZE_ADDRESS__)
      // GL tests run without the exit-time leak check: llvmpipe's worker threads
      // make it report false leaks or crash its tracer. Checking now (nothing
      // has run yet in this test's process) turns the exit check off.
      __lsan_do_leak_check();
#endif
      window_ = std::make_unique<TestGlWindow>(320, 180);
    }
    EngineConfig config;
    config.seed = 7;  // particles draw from the shared random generator
    engine_ = std::make_unique<Engine>(config);
    renderer_ = &engine_->AddService<Renderer>(window_.get());
    renderer_->SetHeadlessSize(320, 180);
    renderer_->SetCaptureFrames(true);
    renderer_->settings().ambient = {0.1f, 0.1f, 0.1f, 1};
  }
  ~RenderTest() override {
    engine_.reset();
    window_.reset();
  }

  Scene& scene() { return engine_->scene(); }
  Renderer& renderer() { return *renderer_; }

  static MaterialPtr Mat(Color c, ShadingModel m = ShadingModel::Unlit) {
    auto mat = std::make_shared<Material>("Test", m);
    mat->color = c;
    return mat;
  }
  SceneObject& Object(MeshPtr mesh, MaterialPtr mat, Vec3 pos, std::string name = "Obj") {
    SceneObject& o = scene().CreateObject(std::move(name));
    o.transform().SetPosition(pos);
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return o;
  }
  SceneObject& Box(Vec3 pos, Vec3 size, Color c, ShadingModel m = ShadingModel::Unlit) {
    return Object(MeshFactory::Box(size), Mat(c, m), pos, "Box");
  }
  Camera& MainCamera(Vec3 pos, Vec3 target) {
    SceneObject& o = scene().CreateObject("MainCamera");
    o.transform().SetPosition(pos);
    o.transform().LookAt(target);
    Camera& c = o.AddComponent<Camera>();
    c.isMain = true;
    c.clear = CameraClear::SolidColor;
    c.backgroundColor = Color::Black();
    return c;
  }
  Light& Sun(Vec3 direction, float intensity = 1) {
    SceneObject& o = scene().CreateObject("Sun");
    o.transform().LookAt(direction);
    Light& l = o.AddComponent<Light>(LightType::Directional);
    l.intensity = intensity;
    l.shadows = LightShadows::Hard;
    return l;
  }
  // A closed 8x4x8 room round the origin with one point lamp of range 6 under
  // its ceiling that lights only inside it.
  Light& RoomLamp() {
    scene().CreateObject("Room").AddComponent<LightRoom>(Vec3(0, 1, 0), Vec3(8, 4, 8));
    SceneObject& bulb = scene().CreateObject("Lamp");
    bulb.transform().SetPosition({0, 2.2f, 0});
    Light& lamp = bulb.AddComponent<Light>(LightType::Point);
    lamp.range = 6;
    lamp.staysInRoom = true;
    return lamp;
  }
  // Runs one frame and returns its pixels.
  const Screenshot::Image& Frame() {
    engine_->RunFrame();
    return renderer_->capturedFrame();
  }
  // Where a world point lands in the frame, in 0..1 with y from the top.
  Vec2 OnScreen(const Camera& cam, Vec3 world) {
    const Vec3 v = cam.WorldToViewport(world, 320.0f / 180.0f);
    return {v.x, 1 - v.y};
  }
  Rgb Around(const Screenshot::Image& img, Vec2 p, float r = 0.02f) { return Mean(img, p.x - r, p.y - r, p.x + r, p.y + r); }

  std::unique_ptr<TestGlWindow> window_;
  std::unique_ptr<Engine> engine_;
  Renderer* renderer_ = nullptr;
};

}  // namespace jm::test
