// The items' own costs: building every item template from its record (with its
// meshes and icons), and frames of a small physics scene in which a flashlight
// dims on a visitor in front of the view (its ray cast every 0.05 s).
#include <benchmark/benchmark.h>

#include "content/ItemTemplates.h"
#include "items/FlashlightAdjust.h"
#include "npc/NpcController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "shift/GameData.h"
#include "shift/GameEventManager.h"
#include "shift/GameManager.h"

using namespace jm;
using namespace jm::platform;

static void BM_BuildItemTemplates(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  for (auto _ : state) {
    Scene scene("Bench");
    SceneObject& root = scene.CreateObject("Templates");
    root.SetActive(false);
    const ItemCatalogue c = ItemTemplates::Build(scene, root);
    benchmark::DoNotOptimize(c.templates.size());
  }
}
BENCHMARK(BM_BuildItemTemplates)->Unit(benchmark::kMicrosecond);

// A camera looking at a visitor 2 m away and a flashlight dimming on it; one
// engine frame per iteration.
static void BM_FrameWithFlashlightDimming(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  Engine engine;
  engine.AddService<Physics>();
  Scene& scene = engine.scene();
  scene.BeginBatch();
  SceneObject& managers = scene.CreateObject("Managers");
  managers.AddComponent<GameEventManager>();
  auto& gm = managers.AddComponent<GameManager>();
  auto& bounds = managers.AddComponent<GameData>();
  bounds.minTemperature = 36, bounds.maxTemperature = 37;
  gm.gameData = bounds;
  SceneObject& view = scene.CreateObject("Camera");
  view.transform().SetPosition({0, 1.5f, 0});
  view.AddComponent<Camera>().isMain = true;
  SceneObject& visitor = scene.CreateObject("Visitor");
  visitor.SetTag("Npc");
  visitor.transform().SetPosition({0, 0.9f, 2});
  visitor.AddComponent<CapsuleCollider>();
  visitor.AddComponent<NpcController>().npcData.npcTemperature = 36.6f;
  SceneObject& beam = scene.CreateObject("Beam");
  auto& light = beam.AddComponent<Light>(LightType::Spot);
  light.range = 14, light.intensity = 20;
  beam.AddComponent<FlashlightAdjust>();
  scene.EndBatch();
  for (int i = 0; i < 10; ++i) engine.RunFrame();
  for (auto _ : state) engine.RunFrame();
  state.counters["intensity"] = light.intensity;
}
BENCHMARK(BM_FrameWithFlashlightDimming)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
