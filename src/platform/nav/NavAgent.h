#pragma once
// Walks its scene object over the navigation mesh to a destination: a path from
// Navigation (planned again whenever the destination changes), speed reached
// with `acceleration` and braking into the goal, turning towards where it walks.
// Within stoppingDistance of the goal it arrives: the path ends, velocity is zero
// and the object stands still. Paths are planned at once (never pending).
// An unreachable goal walks to the nearest reachable point (Partial); a goal off
// the mesh keeps the agent where it is (Invalid); each is logged once.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/nav/Navigation.h"

namespace jm::platform {

class NavAgent : public CloneableComponent<NavAgent> {
 public:
  struct Def {
    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees a second; 0 never turns the object
    float acceleration = 8.0f;    // 0 or less: full speed at once and no braking
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    // Keeps this far from other agents with a radius, side-stepping to the
    // right when meeting head on. 0 walks through them.
    float radius = 0.0f;
  };
  NavAgent() = default;
  explicit NavAgent(const Def& def) : def_(def) {}
  ~NavAgent() override;

  Def& def() { return def_; }
  const Def& def() const { return def_; }

  // Plans a path from where the agent stands. False when there is none (Invalid).
  bool SetDestination(const Vec3& target);
  const Vec3& destination() const { return destination_; }
  float remainingDistance() const;
  const Vec3& velocity() const { return velocity_; }
  bool pathPending() const { return false; }
  bool hasPath() const { return hasPath_; }
  NavPathStatus pathStatus() const { return status_; }
  // True from arriving until a new destination is set.
  bool hasArrived() const { return arrived_; }
  const std::vector<Vec3>& corners() const { return corners_; }

  bool isStopped() const { return stopped_; }
  void Stop();
  void Resume() { stopped_ = false; }
  void ResetPath();
  // Places the agent on the mesh point nearest `position` (within 2 m); false if none.
  bool Warp(const Vec3& position);
  // Moves by an offset (root motion, say), kept on the mesh.
  void Nudge(const Vec3& offset);

  // Called in the tick it arrives; may set a new destination, which the rest of
  // that tick's walking distance is spent on. It belongs to whoever set it: a
  // copy starts without one.
  Fresh<std::function<void(NavAgent&)>> onArrived;

  // Every agent whose object is active, in the order they became active.
  static const std::vector<NavAgent*>& Active();

  void Tick(float dt) override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  // Spends this tick's walking distance from pos (goals reached hand over to onArrived).
  Vec3 Advance(float dt, Vec3 pos);
  // Moves pos out of other agents' way, kept on the mesh.
  Vec3 Avoid(Vec3 pos, const Vec3& step) const;
  // Walks up to `distance` along the corners; returns what was left over.
  float Walk(float distance, Vec3& pos);
  void Arrive();
  void Turn(const Vec3& direction, float dt);

  Def def_;
  // The walk: a copy stands still until given a destination of its own.
  Fresh<Vec3> destination_{Vec3(0, 0, 0)};
  Fresh<Vec3> velocity_{Vec3(0, 0, 0)};
  Fresh<std::vector<Vec3>> corners_;
  Fresh<std::size_t> next_ = 0;  // index of the corner being walked to
  Fresh<float> speedNow_ = 0;
  Fresh<NavPathStatus> status_ = NavPathStatus::Invalid;
  Fresh<bool> hasPath_ = false;
  Fresh<bool> arrived_ = false;
  Fresh<bool> stopped_ = false;
  Fresh<bool> warnedPartial_ = false;
  Fresh<bool> warnedInvalid_ = false;
  Fresh<bool> warnedNoMesh_ = false;
};

}  // namespace jm::platform
