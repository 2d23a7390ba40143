// The renderer at 1280x720 on this machine's GL: a small house scene (about
// 200 objects, a shadowing moon, warm interior lights, the flashlight, fog,
// the sky, dust, an outline and the held-item overlay) against a frame that
// only clears. Prints ms per frame, their ratio and the draw calls.
// Knobs: JM_BENCH_NO_SHADOWS=1, JM_BENCH_NO_SKY=1, JM_BENCH_RENDER_SCALE=0.5,
// JM_BENCH_HOUSE_ONLY=1, JM_BENCH_PLAIN=1 (flat colours instead of the textured materials).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "FlatLayer.h"
#include "content/MaterialLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/Gl.h"
#include "platform/window/SdlWindow.h"

using namespace jm::platform;

namespace {

MaterialPtr Mat(const char* name, Color c) {
  auto m = std::make_shared<Material>(name);
  m->color = c;
  return m;
}

SceneObject& Put(Scene& s, MeshPtr mesh, MaterialPtr mat, Vec3 pos, bool isStatic = true) {
  SceneObject& o = s.CreateObject("Part");
  o.transform().SetPosition(pos);
  o.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat)).SetStatic(isStatic);
  return o;
}

Camera& AddCamera(Scene& s) {
  SceneObject& o = s.CreateObject("MainCamera");
  o.transform().SetPosition({0, 1.6f, -3});
  o.transform().LookAt({0.5f, 1.2f, 3});
  Camera& c = o.AddComponent<Camera>();
  c.isMain = true;
  return c;
}

void BuildHouse(Scene& s, Renderer& r) {
  // The game's own textured, normal-mapped surfaces (JM_BENCH_PLAIN=1: flat colours).
  const bool plain = std::getenv("JM_BENCH_PLAIN") != nullptr;
  auto named = [plain](const char* name, Color c) { return plain ? Mat(name, c) : jm::MaterialLibrary::Get(name); };
  auto plaster = named("plaster", {0.78f, 0.85f, 0.75f, 1}), wood = named("wood", {0.35f, 0.22f, 0.12f, 1});
  auto tile = named("tile", {0.7f, 0.68f, 0.6f, 1}), roof = named("roof", {0.6f, 0.3f, 0.2f, 1});
  auto stone = named("headstone", {0.75f, 0.75f, 0.72f, 1}), dirt = named("dirt", {0.3f, 0.25f, 0.18f, 1});
  Put(s, MeshFactory::Plane(60, 60), dirt, {0, 0, 10});
  Put(s, MeshFactory::Box({10, 0.1f, 10}), tile, {0, 0.05f, 0});
  for (int i = 0; i < 4; ++i) {  // walls, split for door and windows
    for (int k = 0; k < 5; ++k) {
      const float t = -4 + k * 2.0f;
      Put(s, MeshFactory::Box({1.8f, 2.8f, 0.15f}), plaster, i < 2 ? Vec3(t, 1.4f, i ? 5 : -5) : Vec3(i == 2 ? 5 : -5, 1.4f, t))
          .transform().SetEulerAngles({0, i < 2 ? 0.0f : 90.0f, 0});
      Put(s, MeshFactory::Box({0.15f, 2.8f, 0.15f}), wood, i < 2 ? Vec3(t + 0.95f, 1.4f, i ? 5 : -5) : Vec3(i == 2 ? 5 : -5, 1.4f, t + 0.95f));
    }
  }
  Put(s, MeshFactory::Wedge({10.5f, 1.5f, 5.5f}), roof, {0, 3.55f, 2.6f});
  Put(s, MeshFactory::Wedge({10.5f, 1.5f, 5.5f}), roof, {0, 3.55f, -2.6f}).transform().SetEulerAngles({0, 180, 0});
  Put(s, MeshFactory::Box({3, 1, 0.6f}), wood, {0, 0.5f, 2});  // the counter
  for (int i = 0; i < 30; ++i)  // furniture and props
    Put(s, i % 3 ? MeshFactory::Box(Vec3(0.4f)) : MeshFactory::Cylinder(0.2f, 0.5f), i % 2 ? wood : plaster,
        {-4 + (i % 6) * 1.5f, 0.3f + (i / 6) * 0.1f, -4 + (i / 6) * 1.8f});
  for (int i = 0; i < 60; ++i)  // the graveyard: headstones on mounds
    Put(s, i % 2 ? MeshFactory::Box({0.4f, 0.7f, 0.12f}) : MeshFactory::Capsule(0.5f, 1.4f, 8), i % 2 ? stone : dirt,
        {-9 + (i % 10) * 2.0f, i % 2 ? 0.35f : 0.0f, 12 + (i / 10) * 1.5f});
  for (int i = 0; i < 40; ++i)  // fence posts and trees
    Put(s, MeshFactory::Cylinder(0.06f, 1.2f, 6), wood, {-10 + i * 0.5f, 0.6f, 10});
  for (int i = 0; i < 8; ++i) {  // loose items move: not static
    SceneObject& o = Put(s, MeshFactory::Sphere(0.12f), stone, {-1 + i * 0.3f, 1.1f, 2}, false);
    if (i == 0) o.AddComponent<Outline>();
  }
  SceneObject& sunObj = s.CreateObject("Moon");
  sunObj.transform().LookAt(glm::normalize(Vec3(0.4f, -1, 0.6f)));
  Light& sun = sunObj.AddComponent<Light>(LightType::Directional);
  sun.color = {0.55f, 0.65f, 0.9f, 1};
  sun.intensity = 0.5f;
  sun.shadows = LightShadows::Hard;
  for (int i = 0; i < 3; ++i) {
    SceneObject& o = s.CreateObject("Tube");
    o.transform().SetPosition({-3 + i * 3.0f, 2.6f, 0});
    Light& l = o.AddComponent<Light>(LightType::Point);
    l.color = {1.0f, 0.8f, 0.55f, 1};
    l.range = 6;
  }
  Camera& cam = AddCamera(s);
  SceneObject& torch = s.CreateObject("Flashlight", &cam.object());
  Light& spot = torch.AddComponent<Light>(LightType::Spot);
  spot.range = 15;
  spot.intensity = 1.5f;
  const int overlay = Layers::NameToLayer("OverlayCam");
  cam.cullingMask &= ~(1u << overlay);
  SceneObject& oc = s.CreateObject("OverlayCam", &cam.object());
  Camera& over = oc.AddComponent<Camera>();
  over.depth = 1;
  over.clear = CameraClear::DepthOnly;
  over.cullingMask = 1u << overlay;
  SceneObject& held = s.CreateObject("Held", &cam.object());
  held.transform().SetLocalPosition({0.3f, -0.25f, 0.6f});
  held.AddComponent<MeshRenderer>(MeshFactory::Cylinder(0.05f, 0.25f), Mat("Bottle", {0.3f, 0.6f, 0.9f, 1}));
  held.SetLayer(overlay);
  SceneObject& dust = s.CreateObject("Dust");
  dust.transform().SetPosition({0, 1.5f, 1});
  dust.AddComponent<ParticleSystem>(ParticleSettings::Dust(), true).Burst(60);
  auto sky = std::make_shared<Material>("Sky", ShadingModel::Sky);
  sky->color = {0.02f, 0.03f, 0.07f, 1};
  sky->emission = {0.08f, 0.1f, 0.16f, 1};
  sky->SetFloat("_Exposure", 1);
  r.settings().sky = sky;
  r.settings().fog = true;
  if (std::getenv("JM_BENCH_NO_SHADOWS")) r.settings().shadows = false;
  if (std::getenv("JM_BENCH_NO_SKY")) r.settings().sky = nullptr;
  if (std::getenv("JM_BENCH_RENDER_SCALE")) r.SetRenderScale(std::atof(std::getenv("JM_BENCH_RENDER_SCALE")));
  r.settings().fogDensity = 0.03f;
}

struct Result {
  double ms = 0;
  double cpuMs = 0;  // all threads, the driver's included
  RenderStats stats;
  std::size_t triangles = 0;  // in the screen passes
  double shadowRedraws = 0;   // % of frames that drew the shadow map
};

enum class Run { Clear, FlatQuad, StillView, TurningView };

Result Measure(Run run, int frames) {
  std::string error;
  WindowConfig config;
  config.vsync = false;
  auto window = SdlWindow::Open(WindowMode::Offscreen, config, error);
  if (!window) {
    std::fprintf(stderr, "bench_render: no GL: %s\n", error.c_str());
    std::exit(1);
  }
  Engine engine;
  Renderer& r = engine.AddService<Renderer>(window.get());
  if (run == Run::StillView || run == Run::TurningView) {
    BuildHouse(engine.scene(), r);
  } else {
    Camera& cam = AddCamera(engine.scene());
    cam.clear = CameraClear::SolidColor;
    if (run == Run::FlatQuad) jm::bench::PutFlatLayer(engine.scene(), cam);
  }
  Transform& view = Camera::Main()->transform();
  const Quat ahead = view.rotation();
  int n = 0, redraws = 0;
  // Each frame is presented (by the renderer) and finished, so GL's queued
  // work is counted (the offscreen swap does not wait for it).
  // A turning view (the player looking about) redraws the shadow map each
  // frame; a still one keeps it.
  auto frame = [&] {
    if (run == Run::TurningView)
      view.SetRotation(glm::angleAxis(glm::radians(6 * std::sin(++n * 0.05f)), Vec3(0, 1, 0)) * ahead);
    engine.RunFrame();
    glFinish();
    redraws += r.stats().shadowDraws > 0;
  };
  for (int i = 0; i < 10; ++i) frame();  // uploads and batches
  redraws = 0;
  const jm::bench::FrameTiming t = jm::bench::MedianOfFiveRounds(frames, frame);
  Result result{t.wallMs, t.cpuMs, r.stats(), 0, 100.0 * redraws / (5 * frames)};
  for (const ViewPass& p : r.lastFrame().passes)
    for (const DrawItem& d : p.opaque) result.triangles += d.range.indexCount / 3;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetStderrEnabled(false);
  const int frames = argc > 1 ? std::atoi(argv[1]) : 120;
  const Result clear = std::getenv("JM_BENCH_HOUSE_ONLY") ? Result{1, 1, {}, 0, 0} : Measure(Run::Clear, frames);
  const Result flat = Measure(Run::FlatQuad, frames);
  const Result house = Measure(Run::StillView, frames);
  const Result turning = Measure(Run::TurningView, frames);
  std::printf("render 1280x720, median of 5 rounds of %d frames\n", frames);
  std::printf("clear-only frame: %7.3f ms/frame (cpu %7.3f ms), %d draw calls\n", clear.ms, clear.cpuMs, clear.stats.drawCalls);
  std::printf("one flat layer  : %7.3f ms/frame (cpu %7.3f ms), %.2fx the clear\n", flat.ms, flat.cpuMs, flat.ms / clear.ms);
  std::printf("house scene     : %7.3f ms/frame (cpu %7.3f ms), %d draw calls (%d shadow, %d static batches, %d lights, %zu triangles)\n",
              house.ms, house.cpuMs, house.stats.drawCalls, house.stats.shadowDraws, house.stats.staticBatches, house.stats.lights,
              house.triangles);
  std::printf("house, turning  : %7.3f ms/frame (cpu %7.3f ms), shadow map redrawn in %.0f%% of frames\n", turning.ms,
              turning.cpuMs, turning.shadowRedraws);
  std::printf("ratio house/clear: %.2fx still, %.2fx turning\n", house.ms / clear.ms, turning.ms / clear.ms);
  std::printf("ratio house/flat layer: %.2fx still, %.2fx turning (target <= 3x); cpu %.2fx\n", house.ms / flat.ms,
              turning.ms / flat.ms, house.cpuMs / flat.cpuMs);
  return 0;
}
