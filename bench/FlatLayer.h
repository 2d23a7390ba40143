#pragma once
// The reference a drawn frame is measured against: one unlit layer over every
// pixel of a 1280x720 offscreen window, the least any drawn frame costs.
#include <cstdio>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "CountedFrames.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/Gl.h"
#include "platform/window/SdlWindow.h"

namespace jm::bench {

// A unit quad facing `cam`, 2 m ahead, big enough to cover its view.
inline void PutFlatLayer(platform::Scene& scene, platform::Camera& cam) {
  using namespace jm::platform;
  SceneObject& o = scene.CreateObject("Flat");
  o.transform().SetPosition(cam.transform().position() + cam.transform().forward() * 2.0f);
  o.transform().LookAt(cam.transform().position());
  o.AddComponent<MeshRenderer>(MeshFactory::Box({40, 40, 0.1f}), std::make_shared<Material>("Flat", ShadingModel::Unlit))
      .SetStatic(true);
}

inline FrameTiming FlatLayerFrame(int frames) {
  using namespace jm::platform;
  std::string error;
  WindowConfig config;
  config.vsync = false;
  auto window = SdlWindow::Open(WindowMode::Offscreen, config, error);
  if (!window) {
    std::fprintf(stderr, "no GL for the flat layer: %s\n", error.c_str());
    return {};
  }
  Engine engine;
  engine.AddService<Renderer>(window.get());
  SceneObject& camObj = engine.scene().CreateObject("MainCamera");
  camObj.transform().SetPosition({0, 1.6f, -3});
  Camera& cam = camObj.AddComponent<Camera>();
  cam.isMain = true;
  cam.clear = CameraClear::SolidColor;
  PutFlatLayer(engine.scene(), cam);
  auto frame = [&] {
    engine.RunFrame();
    glFinish();
  };
  for (int i = 0; i < 10; ++i) frame();
  CountedFrames counted("flat layer");
  return MedianOfFiveRounds(frames, frame);
}

}  // namespace jm::bench
