#pragma once
// The physics world of the loaded scenes, on Bullet. Stepped once per fixed step
// (after the components' physics ticks); after each step the volume enters and
// exits and the contacts that began are delivered, in this order: exits, then
// enters, then contacts, each ordered by the colliders' entry into the world.
// Hooks may destroy or deactivate anything; events are buffered first.
//
// Layers: each collider sits on its object's layer; two layers collide unless
// turned off with SetLayersCollide. Queries take a layer mask; the default one
// skips the "NoRaycast" layer. Queries ignore trigger volumes unless asked. A
// ray that starts inside a collider does not hit it (a camera inside its own
// player's capsule sees past it).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Service.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace jm::platform {

class Collider;

enum class TriggerHits : std::uint8_t { Ignore, Collide };

class Physics : public Service {
 public:
  static constexpr float kMaxRayDistance = 10000.0f;

  explicit Physics(PhysicsSettings settings = {});
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The live physics service (the latest created), or null.
  static Physics* Find();
  static Physics& Current();

  const PhysicsSettings& settings() const { return settings_; }
  void SetGravity(const Vec3& gravity);
  void SetLayersCollide(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;

  // The nearest hit along the ray within maxDistance on the masked layers.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kMaxRayDistance,
                                    std::uint32_t mask = Layers::kDefaultRaycastMask,
                                    TriggerHits triggers = TriggerHits::Ignore) const;
  // Every hit, nearest first; returns how many (out is cleared first).
  int RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& out,
                 float maxDistance = kMaxRayDistance, std::uint32_t mask = Layers::kDefaultRaycastMask,
                 TriggerHits triggers = TriggerHits::Ignore) const;
  // Colliders touching the sphere, in entry order; returns how many (out is cleared first).
  int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                    std::uint32_t mask = Layers::kDefaultRaycastMask, TriggerHits triggers = TriggerHits::Ignore) const;

  std::size_t colliderCount() const;
  int sleepingBodyCount() const;
  // One log line per collider in the world (debug option).
  void DumpColliders() const;

  void OnFixedStep(double dt) override;
  void OnSceneUnloading(Scene& scene) override;
  void OnSceneLoaded(Scene& scene) override;

  // Used by colliders and the character controller.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  std::uint32_t CollisionMask(int layer) const;
  btDiscreteDynamicsWorld& world() const;
  // Rises whenever a body enters, moves, changes filter or leaves; each body
  // keeps the value of its last change, and the last leaving is kept here.
  std::uint64_t changeStamp() const;
  std::uint64_t leftStamp() const;
  void NoteChanged(Collider& c);
  // Wakes a moving body (every wake between steps must come this way).
  void Wake(btRigidBody& body);

 private:
  struct Impl;
  void PushPoses();
  void Refilter(Collider& c);
  void WakeTouching(const Collider& c);
  void PullPoses();
  // Calls f(collider) for each dynamic body that may be moving, or moved in the last step.
  template <typename F>
  void ForEachMoving(F&& f);
  // The world's colliders (0), volumes (1) or dynamic bodies (2), in entry order.
  const std::vector<Collider*>& Listed(int which) const;
  PhysicsSettings settings_;
  std::unique_ptr<Impl> impl_;
  Physics* previous_ = nullptr;
};

}  // namespace jm::platform
