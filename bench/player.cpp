// The cost of the player's per-frame interaction check in the real house: one
// ray from the centre of the view and the state's decision (label, highlight,
// buttons). Cases: facing a waiting visitor, an item in reach, and a bare wall.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <memory>

#include "content/HouseBuilder.h"
#include "content/Scenes.h"
#include "items/ItemPickUp.h"
#include "npc/NpcController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Outline.h"
#include "platform/store/DataFolder.h"
#include "player/Player.h"
#include "player/PlayerCamera.h"
#include "player/PlayerStateManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

using namespace jm;
using namespace jm::platform;

namespace {

struct House {
  House() {
    Log::SetStderrEnabled(false);
    char folder[] = "/tmp/jm-bench-player-XXXXXX";
    if (::mkdtemp(folder)) DataFolder::Set(folder);
    RegisterScenes(registry);
    engine = std::make_unique<Engine>();
    engine->AddService<Input>();
    engine->AddService<Physics>();
    engine->SetSceneRegistry(&registry);
    engine->LoadScene("Gameplay");
    engine->RunFrame();
    Scene& scene = engine->scene();
    SceneObject& visitor = scene.CreateObject("Bu Sari");
    visitor.transform().SetPosition({0, 0, 1.2f});
    SceneObject& body = scene.CreateObject("Body", &visitor);
    body.SetTag("Npc");
    body.AddComponent<CapsuleCollider>(CapsuleCollider::Def{.radius = 0.3f, .height = 1.7f, .center = {0, 0.85f, 0}});
    visitor.AddComponent<NpcController>().npcData.npcState = NpcState::Waiting;
    SceneObject& item = scene.CreateObject("Batu");
    item.transform().SetPosition({-2.9f, 1.0f, -2.2f});
    item.AddComponent<BoxCollider>(Vec3(0.3f));
    item.AddComponent<Outline>();
    item.AddComponent<ItemPickUp>();
    Player::player->transform().SetPosition(HouseBuilder::kBehindCounter);
    engine->RunFrame();
    engine->RunFrame();
  }
  void Look(float pitch, float yaw) {
    Player::player->mainCam->object().GetComponent<PlayerCamera>()->SetManualRotation(pitch, yaw);
    engine->RunFrame();
    engine->RunFrame();
  }
  SceneRegistry registry;
  std::unique_ptr<Engine> engine;
};

House& TheHouse() {
  static House house;
  return house;
}

void Check(benchmark::State& state, float pitch, float yaw) {
  House& h = TheHouse();
  h.Look(pitch, yaw);
  PlayerStateManager& states = *Player::player->stateManager;
  for (auto _ : state) {
    states.UpdateState();
    benchmark::DoNotOptimize(Player::player->hit.distance);
  }
  state.SetLabel(Player::player->crossHairNamaItem->text.empty() ? "nothing" : Player::player->crossHairNamaItem->text);
}

void BM_FacingAWaitingVisitor(benchmark::State& state) { Check(state, 0, 0); }
void BM_AnItemInReach(benchmark::State& state) {
  const Vec3 d = Vec3(-2.9f, 1.0f, -2.2f) - (HouseBuilder::kBehindCounter + Vec3(0, 1.55f, 0));
  Check(state, -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z))), glm::degrees(std::atan2(d.x, d.z)));
}
void BM_ABareWall(benchmark::State& state) { Check(state, 0, 90); }

// A whole headless frame of the house with the player in it, for scale.
void BM_WholeFrame(benchmark::State& state) {
  House& h = TheHouse();
  h.Look(0, 0);
  for (auto _ : state) h.engine->RunFrame();
}

}  // namespace

BENCHMARK(BM_FacingAWaitingVisitor);
BENCHMARK(BM_AnItemInReach);
BENCHMARK(BM_ABareWall);
BENCHMARK(BM_WholeFrame);
BENCHMARK_MAIN();
