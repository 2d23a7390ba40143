// The physics library's own floor for the engine workload: the same static
// boxes and thirty boxes stepped by the library alone, at the same fixed step
// for 18000 frames, with the same ray each frame from a capsule moved round
// the same circle (placed, not swept: the character controller's own sweeps
// are engine work). What bench_engine_workload costs above this is the
// engine's: agents, the character controller, routines, tweens, scene phases.
// Prints a `floor:` line with microseconds per frame. `--no-sleep` as there.
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kFrames = 18000;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kStatic = 1, kRigid = 2, kCharacter = 4;

struct World {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  btRigidBody& Add(btCollisionShape* shape, const btVector3& at, float mass, int group, int mask) {
    shapes.emplace_back(shape);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = 1;
    info.m_restitution = 0;
    info.m_startWorldTransform.setOrigin(at);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get(), group, mask);
    return *bodies.back();
  }
};

}  // namespace

int main(int argc, char** argv) {
  bool sleep = true;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--no-sleep") == 0) sleep = false;
  World w;
  w.world.setGravity({0, -9.8f, 0});
  w.world.setForceUpdateAllAabbs(false);
  const int all = kStatic | kRigid | kCharacter;
  w.Add(new btBoxShape({20, 0.5f, 20}), {0, -0.5f, 0}, 0, kStatic, all);
  const float rows[] = {-17, -13, -9, 9, 13, 17};
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 10; ++i)
      w.Add(new btBoxShape({0.5f, 1, 0.5f}), {-16.2f + 3.6f * i + 1.8f * (j % 2), 1, rows[j]}, 0, kStatic, all);
  for (int k = 0; k < 30; ++k) {
    const int col = k % 5, row = (k / 5) % 3, lay = k / 15;
    btRigidBody& b = w.Add(new btBoxShape({0.5f, 0.5f, 0.5f}),
                           {10 + 2.0f * col + 0.25f * lay, 4 + 3.0f * lay, -2 + 2.0f * row + 0.25f * lay}, 1, kRigid, all);
    if (!sleep) b.setActivationState(DISABLE_DEACTIVATION);
  }
  btRigidBody& capsule = w.Add(new btCapsuleShape(0.4f, 1.0f), {5, 0.95f, 0}, 0, kCharacter, kStatic | kRigid);
  capsule.setCollisionFlags(capsule.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  capsule.setActivationState(DISABLE_DEACTIVATION);

  int hits = 0;
  float theta = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) {
    const btVector3 centre(5 * std::cos(theta), 0.95f, 5 * std::sin(theta));
    capsule.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
    w.world.stepSimulation(kDt, 0);
    const btVector3 t(-std::sin(theta), 0, std::cos(theta));
    btCollisionWorld::ClosestRayResultCallback ray(centre, centre + t * 50);
    ray.m_collisionFilterGroup = kCharacter;
    ray.m_collisionFilterMask = kStatic;
    w.world.rayTest(centre, centre + t * 50, ray);
    hits += ray.hasHit();
    theta += 0.8f * kDt;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int sleeping = 0;
  for (int k = 61; k < 91; ++k) sleeping += w.bodies[k]->getActivationState() == ISLAND_SLEEPING;
  std::printf("floor: frames=%d wall_s=%.3f us_per_frame=%.2f ray_hits=%d sleeping_bodies=%d sleep=%s\n", kFrames, wall,
              wall * 1e6 / kFrames, hits, sleeping, sleep ? "on" : "off");
  for (auto& b : w.bodies) w.world.removeRigidBody(b.get());
  return 0;
}
