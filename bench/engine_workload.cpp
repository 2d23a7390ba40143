// The whole-engine workload: static boxes with a navigation mesh, two walking
// agents, thirty rigid bodies, a character controller with a ray each frame, a
// repeating timed routine and ten looping tweens, for 18000 fixed frames.
// Prints a `workload:` line and a `detail:` line. `--no-sleep` keeps every body
// awake. The machine is shared: the whole run is repeated (`--runs N`, 5 by
// default, in fresh engines) and the line gives the median run.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TweenService.h"

using namespace jm::platform;
using WallClock = std::chrono::steady_clock;

namespace {
// Times the same simulated five minutes several times over and prints one pair of result lines.
// Each run builds its own engine, scene and counters, steps the frames and returns its wall time.
// The components and the arrival callback write their tallies into that run's shared counters by
// reference. The main function sorts the wall times, then makes one more run whose report carries
// the median time in place of its own. The two clock values here outlive the runs, since start-up
// happens once per process.
const WallClock::time_point g_processStart = WallClock::now();
WallClock::time_point g_firstBuild;  // of the first run: the start-up figure ends here
}  // namespace

namespace {

// At 1/60 s a frame this is 300 s of simulated time.
constexpr int kFrames = 18000;
constexpr double kDt = 1.0 / 60.0;

// One instance per run. The minimum starts huge and the maximum at zero, so the first measured
// radius replaces both.
struct Counters {
  int timerTicks = 0;
  int arrivals = 0;
  int rayHits = 0;
  float radiusMin = 1e9f, radiusMax = 0;
};

class Pulse : public Component {
 public:
  explicit Pulse(Counters& c) : counters_(c) {}
  void OnCreate() override { StartRoutine(Loop()); }

 private:
  // The loop has no exit: it suspends at each wait and counts on resuming, which comes to about
  // 600 ticks in 300 simulated seconds.
  Routine Loop() {
    for (;;) {
      co_await Wait(0.5);
      ++counters_.timerTicks;
    }
  }
  Counters& counters_;
};

// Circles at 4 m/s, turning 0.8 rad/s, under gravity; casts one ray ahead.
class CircleWalker : public Component {
 public:
  CircleWalker(Counters& c, std::uint32_t rayMask) : counters_(c), rayMask_(rayMask) {}
  // The path is a circle of radius speed / turn rate = 4 / 0.8 = 5 m. The character starts at x =
  // 5 with theta 0, heading along +z, so the circle is centred on the origin and the recorded
  // radii show how far the walk strays from 5 m.
  void Tick(float dt) override {
    auto* cc = object().GetComponent<CharacterController>();
    const Vec3 t(-std::sin(theta_), 0, std::cos(theta_));
    velocity_.x = 4 * t.x;
    velocity_.z = 4 * t.z;
    // Only the vertical speed builds up from tick to tick; x and z are set anew from the heading
    // each time.
    velocity_.y -= 9.8f * dt;
    cc->Move(velocity_ * dt);
    // Takes back the velocity the controller reports after the move, so the next tick's gravity
    // adds to that and not to the speed asked for.
    velocity_ = cc->velocity();
    const Vec3 centre = cc->worldCenter();
    // Cast from the centre after the move but along the heading used for it, because theta
    // advances only afterwards. At most one hit is counted per tick.
    if (physics_->Raycast(centre, t, 50.0f, rayMask_)) ++counters_.rayHits;
    theta_ += 0.8f * dt;
    const float r = std::hypot(centre.x, centre.z);
    counters_.radiusMin = std::min(counters_.radiusMin, r);
    counters_.radiusMax = std::max(counters_.radiusMax, r);
  }

 private:
  Counters& counters_;
  std::uint32_t rayMask_;
  // Looked up when the component is constructed, so the physics service has to be added to the
  // engine first, as RunOnce does.
  Physics* physics_ = Physics::Find();
  Vec3 velocity_{0, 0, 0};
  float theta_ = 0;
};

SceneObject& StaticBox(Scene& scene, const Vec3& at, const Vec3& size, int layer) {
  SceneObject& o = scene.CreateObject("Static");
  o.SetLayer(layer);
  o.transform().SetPosition(at);
  o.AddComponent<BoxCollider>(size).SetMaterial(1, 0);
  return o;
}

// The floor is 1 m thick and centred at y = -0.5, which puts its top at y = 0 where the 2 m high
// boxes stand. Odd rows shift by 1.8 m, half the spacing, to stagger the gaps. No box reaches
// inside |z| < 8.5, which leaves room for the 5 m circle.
void BuildStatics(Scene& scene, int layer) {
  StaticBox(scene, {0, -0.5f, 0}, {40, 1, 40}, layer);
  const float rows[] = {-17, -13, -9, 9, 13, 17};
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 10; ++i)
      StaticBox(scene, {-16.2f + 3.6f * static_cast<float>(i) + 1.8f * static_cast<float>(j % 2), 1, rows[j]},
                {1, 2, 1}, layer);
}

void BuildBodies(Scene& scene, int layer) {
  for (int k = 0; k < 30; ++k) {
    // Splits k into a grid of 5 columns, 3 rows and 2 layers. For k = 17 this gives column 2, row
    // 0, layer 1, so the body starts at (14.25, 7, -1.75); the quarter-metre shift keeps the upper
    // layer from sitting squarely above the lower.
    const int col = k % 5, row = (k / 5) % 3, lay = k / 15;
    SceneObject& o = scene.CreateObject("Body");
    o.SetLayer(layer);
    o.transform().SetPosition({10 + 2.0f * col + 0.25f * lay, 4 + 3.0f * lay, -2 + 2.0f * row + 0.25f * lay});
    o.AddComponent<BoxCollider>(Vec3(1)).SetMaterial(1, 0);
    o.AddComponent<RigidBody>(RigidBody::Def{.mass = 1, .angularDamping = 0});
  }
}

// Needs the navigation mesh already built, since the ends of each diagonal are snapped to it
// within 5 m. An end with no mesh near it is used as given.
void BuildAgents(Scene& scene, Navigation& nav, Counters& counters) {
  const Vec3 ends[2][2] = {{{-19, 0, -19}, {19, 0, 19}}, {{19, 0, -19}, {-19, 0, 19}}};
  for (const auto& e : ends) {
    const Vec3 a = nav.SamplePosition(e[0], 5).value_or(e[0]);
    const Vec3 b = nav.SamplePosition(e[1], 5).value_or(e[1]);
    SceneObject& o = scene.CreateObject("Agent");
    o.transform().SetPosition(a);
    auto& agent = o.AddComponent<NavAgent>(
        NavAgent::Def{.speed = 3.5f, .angularSpeed = 0, .acceleration = 0, .stoppingDistance = 0, .autoBraking = false});
    agent.SetDestination(b);
    // Sends the agent back and forth: arriving at b it turns to a, and from any other destination
    // to b. The ends are captured by value because they are locals of the loop body.
    agent.onArrived = [a, b, &counters](NavAgent& ag) {
      ++counters.arrivals;
      ag.SetDestination(ag.destination() == b ? a : b);
    };
  }
}

// VmHWM is in kB and is the peak of the whole process, so it covers the earlier runs too. Gives 0
// when the line is not found.
double PeakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

double Ms(WallClock::time_point a, WallClock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

}  // namespace

namespace {

void BuildCharacterAndTimers(Engine& engine, Counters& counters, int characterLayer, int staticLayer) {
  Scene& scene = engine.scene();
  SceneObject& character = scene.CreateObject("Character");
  character.SetLayer(characterLayer);
  character.transform().SetPosition({5, 0.95f, 0});
  character.AddComponent<CharacterController>(
      CharacterController::Def{.radius = 0.4f, .height = 1.8f, .stepOffset = 0, .slopeLimit = 45, .maxSlides = 4});
  // The walker fetches the controller from its own object on every tick without a null check, so
  // both must sit on the same object.
  character.AddComponent<CircleWalker>(counters, 1u << staticLayer);
  scene.CreateObject("Timer").AddComponent<Pulse>(counters);
  for (int i = 0; i < 10; ++i) {
    SceneObject& o = scene.CreateObject("Tweened");
    const Vec3 a(-9 + 2.0f * static_cast<float>(i), 3, 0);
    o.transform().SetLocalPosition(a);
    TweenService::Of(engine).LocalMove(o, a + Vec3(0, 1, 0), 1.0).SetEase(Ease::InOutCubic).SetLoops(-1, LoopType::PingPong);
  }
}

struct Timings {
  WallClock::time_point buildStart, navStart, navEnd, buildEnd, start, end;
  std::uint64_t steadyAllocations = 0;
};

// Reads live figures from the physics and navigation services, so it must run before the engine is
// destroyed. Mesh building lies inside the build interval and is subtracted from the scene's
// share. A wall time of 0.9 s would print as 50 us per frame.
void Report(const Timings& t, const Counters& c, const Physics& physics, const Navigation& nav, bool sleep) {
  const double wall = std::chrono::duration<double>(t.end - t.start).count();
  std::printf("workload: frames=%d wall_s=%.3f us_per_frame=%.2f timer_ticks=%d arrivals=%d ray_hits=%d peak_rss_mb=%.1f\n",
              kFrames, wall, wall * 1e6 / kFrames, c.timerTicks, c.arrivals, c.rayHits, PeakRssMb());
  const NavBuildReport& r = nav.lastBuild();
  std::printf(
      "detail: sleep=%s startup_ms=%.1f scene_build_ms=%.1f navmesh_ms=%.1f navmesh_verts=%d navmesh_polys=%d "
      "path_queries=%llu sleeping_bodies=%d char_radius_min=%.3f char_radius_max=%.3f "
      "steady_allocations=%llu colliders=%zu\n",
      sleep ? "on" : "off", Ms(g_processStart, g_firstBuild), Ms(t.buildStart, t.buildEnd) - Ms(t.navStart, t.navEnd),
      Ms(t.navStart, t.navEnd), r.vertices, r.polygons, static_cast<unsigned long long>(nav.pathQueries()),
      physics.sleepingBodyCount(), c.radiusMin, c.radiusMax, static_cast<unsigned long long>(t.steadyAllocations),
      physics.colliderCount());
}

// One whole run of the workload in a fresh engine: builds the scene, runs the
// frames, and reports when `report` is set (the figures of the median run).
double RunOnce(bool sleep, bool report, double wallToReport = 0) {
  EngineConfig config;
  config.fixedFrameDt = kDt;
  config.seed = 1;
  Engine engine(config);
  Physics& physics = engine.AddService<Physics>(PhysicsSettings{.gravity = {0, -9.8f, 0}, .allowSleep = sleep});
  Navigation& nav = engine.AddService<Navigation>();
  Counters counters;
  const int staticLayer = Layers::NameToLayer("Static");
  Timings t;

  t.buildStart = WallClock::now();
  // A default time point means not yet set, so later runs leave the start-up figure alone.
  if (g_firstBuild == WallClock::time_point{}) g_firstBuild = t.buildStart;
  BuildStatics(engine.scene(), staticLayer);
  t.navStart = WallClock::now();
  NavMeshSettings navSettings;  // the defaults are this workload's settings
  // Only the static layer feeds the mesh. It is built after the boxes exist and before the agents,
  // which sample it.
  navSettings.layerMask = 1u << staticLayer;
  nav.Build(navSettings);
  t.navEnd = WallClock::now();
  BuildBodies(engine.scene(), Layers::NameToLayer("Rigid"));
  BuildAgents(engine.scene(), nav, counters);
  BuildCharacterAndTimers(engine, counters, Layers::NameToLayer("Character"), staticLayer);
  t.buildEnd = WallClock::now();

  t.start = WallClock::now();
  for (int f = 1; f <= kFrames; ++f) {
    const std::uint64_t before = jm::bench::Allocations();
    engine.RunFrame();
    // The first 600 frames, 10 simulated seconds, are left out as warm-up. The counter is global
    // to the process, hence the difference around each frame.
    if (f > 600) t.steadyAllocations += jm::bench::Allocations() - before;
  }
  t.end = WallClock::now();
  const double wall = std::chrono::duration<double>(t.end - t.start).count();
  if (report) {
    // Every run does the same work; the figures are those of the median run.
    t.end = t.start + std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(wallToReport));
    Report(t, counters, physics, nav, sleep);
  }
  return wall;
}

}  // namespace

int main(int argc, char** argv) {
  bool sleep = true;
  int runs = 5;  // --runs N: whole runs in one process; the median is printed
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-sleep") == 0) sleep = false;
    // Text that is not a number parses as 0 and is raised to one run; the option as the last
    // argument, without a value, is ignored.
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
  }
  Log::SetMinimumStderrLevel(LogLevel::Warning);
  std::vector<double> walls;
  for (int r = 0; r < runs; ++r) walls.push_back(RunOnce(sleep, false));
  std::sort(walls.begin(), walls.end());
  // With 5 runs this is walls[2]; with 4 it is the mean of walls[1] and walls[2].
  const double median = runs % 2 ? walls[runs / 2] : (walls[runs / 2 - 1] + walls[runs / 2]) / 2;
  // This extra run's own time is dropped, so the minimum, median and maximum below cover only the
  // earlier runs, while the printed count includes it: 6 for the default 5.
  RunOnce(sleep, true, median);
  std::printf("runs: %d wall_s min=%.3f median=%.3f max=%.3f (the workload line gives the median)\n", runs + 1,
              walls.front(), median, walls.back());
  return 0;
}
