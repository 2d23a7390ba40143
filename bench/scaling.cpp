// How costs grow with the work. Each step grows one kind of work and prints
// the cost per unit at every size; a flat or falling column means the cost
// grows no faster than the work (a rising one is a walk over everything per
// unit somewhere). The steps:
//  - objects: scene objects with a ticking component: a frame, and making and
//    destroying them; then objects that each own a routine and a scheduled call
//    made, their calls looked up and half cancelled, and destroyed (10 -> 10,000);
//  - bodies: dynamic boxes kept awake, stepped (10 -> 2,000);
//  - agents: walkers on a navigation mesh, each with a new goal on arrival (1 -> 100);
//  - saved items: the saved game's owned items written and read back (10 -> 10,000);
//  - world items: the game's items lying all over the house of "Gameplay",
//    spawned in one burst, a frame once they sleep, and all taken away in one
//    frame (10 -> 10,000).
// `--quick` runs fewer frames; `--only STEP [--sizes A,B]` runs one step. Timings are the median of five rounds; the
// machine is shared, so read the columns against each other, not alone.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "app/Backends.h"
#include "app/CommandLine.h"
#include "items/ItemPickUp.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "shift/DataGame.h"
#include "shift/GameManager.h"

using namespace jm;
using namespace jm::platform;
using WallClock = std::chrono::steady_clock;

namespace {

int g_frames = 120;

double MedianUs(int rounds, const std::function<void()>& work) {
  std::vector<double> us;
  for (int r = 0; r < rounds; ++r) {
    const auto t0 = WallClock::now();
    work();
    us.push_back(std::chrono::duration<double, std::micro>(WallClock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  return us[us.size() / 2];
}

void Print(const char* step, int n, const char* what, double us) {
  std::printf("%-12s n=%-6d %-16s %10.2f us  %8.4f us per unit\n", step, n, what, us, us / n);
}

EngineConfig Config() {
  EngineConfig c;
  c.seed = 1;
  c.fixedFrameDt = 1.0 / 60.0;
  return c;
}

class Counter : public Component {
 public:
  void Tick(float dt) override { sum += dt; }
  float sum = 0;
};

// Owns a routine and a scheduled call, as the game's lamps, visitors and doors do.
class Timed : public Component {
 public:
  void OnCreate() override {
    StartRoutine(Blink());
    call = Schedule(60.0, [this] { sum += 1; });
  }
  Routine Blink() {
    for (;;) {
      co_await Wait(0.5);
      sum += 1;
    }
  }
  ScheduleId call;
  float sum = 0;
};

void Objects(int n) {
  Engine engine(Config());
  const double make = MedianUs(5, [&] {
    std::vector<SceneObject*> made;
    for (int i = 0; i < n; ++i) {
      SceneObject& o = engine.scene().CreateObject("Thing");
      o.transform().SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
      o.AddComponent<Counter>();
      made.push_back(&o);
    }
    engine.RunFrame();
    for (SceneObject* o : made) engine.scene().Destroy(*o);
    engine.RunFrame();
  });
  for (int i = 0; i < n; ++i) engine.scene().CreateObject("Thing").AddComponent<Counter>();
  engine.RunFrame();
  const double frame = MedianUs(5, [&] {
    for (int f = 0; f < g_frames; ++f) engine.RunFrame();
  }) / g_frames;
  // With a routine and a call each: the calls asked after, half cancelled one
  // by one, then all taken away at once.
  const double timed = MedianUs(5, [&] {
    std::vector<Timed*> made;
    for (int i = 0; i < n; ++i) made.push_back(&engine.scene().CreateObject("Timed").AddComponent<Timed>());
    engine.RunFrame();
    int pending = 0;
    for (Timed* t : made) pending += engine.scheduler().IsPending(t->call);
    for (std::size_t i = 0; i < made.size(); i += 2) engine.scheduler().Cancel(made[i]->call);
    for (Timed* t : made) engine.scene().Destroy(t->object());
    engine.RunFrame();
    if (pending != n) std::printf("objects: %d of %d calls pending\n", pending, n);
  });
  Print("objects", n, "make+destroy", make);
  Print("objects", n, "frame", frame);
  Print("objects", n, "timed m+d", timed);
}

void Bodies(int n) {
  Engine engine(Config());
  engine.AddService<Physics>(PhysicsSettings{.allowSleep = false});
  SceneObject& floor = engine.scene().CreateObject("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>(Vec3(200, 1, 200));
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  for (int i = 0; i < n; ++i) {
    SceneObject& o = engine.scene().CreateObject("Body");
    // Apart from each other: each lands and rests on the floor alone.
    o.transform().SetPosition({2.0f * static_cast<float>(i % side) - side, 0.6f, 2.0f * static_cast<float>(i / side) - side});
    o.AddComponent<BoxCollider>(Vec3(1));
    o.AddComponent<RigidBody>(RigidBody::Def{.mass = 1});
  }
  for (int f = 0; f < 60; ++f) engine.RunFrame();
  const double frame = MedianUs(5, [&] {
    for (int f = 0; f < g_frames; ++f) engine.RunFrame();
  }) / g_frames;
  Print("bodies", n, "frame", frame);
}

void Agents(int n) {
  Engine engine(Config());
  engine.AddService<Physics>();
  Navigation& nav = engine.AddService<Navigation>();
  auto box = [&](Vec3 at, Vec3 size) {
    SceneObject& o = engine.scene().CreateObject("Static");
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>(size);
  };
  box({0, -0.5f, 0}, {60, 1, 60});
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) box({-21.0f + 6.0f * i, 1, -21.0f + 6.0f * j}, {2, 2, 2});
  nav.Build();
  std::uint32_t seed = 7;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 50.0f - 25.0f;
  };
  for (int i = 0; i < n; ++i) {
    SceneObject& o = engine.scene().CreateObject("Walker");
    o.transform().SetPosition(nav.SamplePosition({next(), 0, next()}, 5).value_or(Vec3(0)));
    auto& agent = o.AddComponent<NavAgent>(NavAgent::Def{.speed = 3.5f});
    agent.SetDestination({next(), 0, next()});
    agent.onArrived = [next](NavAgent& a) mutable { a.SetDestination({next(), 0, next()}); };
  }
  engine.RunFrame();
  const double frame = MedianUs(5, [&] {
    for (int f = 0; f < g_frames; ++f) engine.RunFrame();
  }) / g_frames;
  Print("agents", n, "frame", frame);
}

void SavedItems(int n) {
  DataGame d;
  d.countDay = 100;
  for (int i = 0; i < n; ++i) d.listIdItemOwned.push_back(i % 2 ? "Senter" : "Termometer");
  std::size_t bytes = 0;
  const double us = MedianUs(5, [&] {
    const std::string text = d.ToJson();
    std::string problem;
    bytes = text.size();
    if (!DataGame::FromJson(text, problem)) std::printf("saved game did not read back: %s\n", problem.c_str());
  });
  Print("saved items", n, "write+read", us);
  (void)bytes;
}

// Free places on the floors, tables and ground of the house, `pitch` apart,
// in rows: where nothing solid stands a hand's width above the surface.
std::vector<Vec3> FreePlaces(const Physics& physics, float pitch) {
  std::vector<Vec3> out;
  std::vector<Collider*> found;
  const std::uint32_t solid = Layers::kDefaultRaycastMask;
  for (float z = -13.5f; z <= 21.5f; z += pitch)
    for (float x = -22.5f; x <= 16.5f; x += pitch) {
      const auto hit = physics.Raycast({x, 2.4f, z}, {0, -1, 0}, 3.0f, solid);
      if (!hit || hit->normal.y < 0.9f) continue;
      const Vec3 at = hit->point + Vec3(0, 0.2f, 0);
      if (physics.OverlapSphere(at, 0.16f, found, solid) == 0) out.push_back(at);
    }
  return out;
}

// In one burst, as loading a saved game with many owned items does; a function
// of its own, like UnloadItems below, for the profiler.
[[gnu::noinline]] double SpawnItems(GameManager& gm, int n) {
  const auto t0 = WallClock::now();
  for (int i = 0; i < n; ++i) gm.SpawnItem(i % 2 ? "Senter" : "Termometer", i);
  return std::chrono::duration<double, std::micro>(WallClock::now() - t0).count();
}

// All of them taken away at once, as leaving the scene does. A function of its
// own so a profiler can be pointed at it alone (callgrind --toggle-collect).
[[gnu::noinline]] void UnloadItems(Engine& engine, const std::vector<ItemPickUp*>& items) {
  for (ItemPickUp* item : items) engine.scene().Destroy(item->object());
  engine.RunFrame();
}

// Frames of the house once its items sleep; on its own for the same reason.
[[gnu::noinline]] void QuietFrames(Engine& engine, int frames) {
  for (int f = 0; f < frames; ++f) engine.RunFrame();
}

void WorldItems(int n) {
  bench::GameBench game("scaling");
  Engine engine(game.config);
  engine.SetSceneRegistry(&game.registry);
  CommandLine cl;
  cl.headless = true;
  if (InstallBackends(engine, cl) != 0 || !engine.LoadScene("Gameplay")) return;
  for (int f = 0; f < 30; ++f) engine.RunFrame();
  GameManager* gm = GameManager::Instance;
  Physics* physics = Physics::Find();
  if (!gm || !physics) return;
  const std::vector<Vec3> places = FreePlaces(*physics, 0.34f);
  const double spawn = SpawnItems(*gm, n);
  // Laid out on the free places, as if put down one by one all over the house
  // (the game's own spread stacks them in one pile on the tool table).
  std::vector<ItemPickUp*> items;
  engine.scene().FindComponents(items);
  if (items.size() > places.size())
    std::printf("world items: only %zu free places for %zu items; the rest stay in the pile\n", places.size(),
                items.size());
  for (std::size_t i = 0; i < items.size() && i < places.size(); ++i) items[i]->transform().SetPosition(places[i]);
  // Long enough to land and fall asleep.
  for (int f = 0; f < 600; ++f) engine.RunFrame();
  const double frame = MedianUs(5, [&] { QuietFrames(engine, g_frames / 4); }) / (g_frames / 4);
  Print("world items", n, "spawn", spawn);
  Print("world items", n, "frame", frame);
  std::printf("world items  n=%-6d asleep %d of %zu bodies, %zu free places\n", n, physics->sleepingBodyCount(),
              items.size(), places.size());
  const auto t1 = WallClock::now();
  UnloadItems(engine, items);
  Print("world items", n, "unload", std::chrono::duration<double, std::micro>(WallClock::now() - t1).count());
}

}  // namespace

int main(int argc, char** argv) {
  std::string only;  // --only STEP: one step alone (to profile it), e.g. --only "world items"
  std::vector<int> sizes;  // --sizes 3000,10000: other sizes for that step
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) g_frames = 30;
    if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
    if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc)
      for (const char* p = argv[++i]; *p;) {
        char* end = nullptr;
        sizes.push_back(static_cast<int>(std::strtol(p, &end, 10)));
        p = *end ? end + 1 : end;
      }
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it is measured
  Log::SetMinimumStderrLevel(LogLevel::Error);
  const struct {
    const char* name;
    void (*run)(int);
    std::vector<int> sizes;
  } steps[] = {{"objects", Objects, {10, 100, 1000, 10000}},
               {"bodies", Bodies, {10, 100, 500, 2000}},
               {"agents", Agents, {1, 10, 30, 100}},
               {"saved items", SavedItems, {10, 100, 1000, 10000}},
               {"world items", WorldItems, {10, 100, 1000, 10000}}};
  for (const auto& step : steps) {
    if (!only.empty() && only != step.name) continue;
    for (int n : only.empty() || sizes.empty() ? step.sizes : sizes) step.run(n);
  }
  return 0;
}
