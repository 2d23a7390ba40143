#pragma once
// The pig of the pig-demon event: walks at the player on the navigation mesh
// while its event runs and reports, once per start, when it has come to a stop
// beside them. A player who keeps moving keeps it walking.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Animator;
class NavAgent;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class ObjectBabi : public platform::Component {
 public:
  static constexpr float kMeshSearch = 5.0f;  // metres around a point to find the mesh

  platform::Ref<platform::SceneObject> targetPlayer;
  bool hasReachedTarget = false;
  platform::Ref<platform::NavAgent> agent;
  platform::Ref<platform::Animator> anim;  // "IsWalk" while it moves
  float stopDistance = 1.2f;  // counts as arrived within this, never less than the agent's stopping distance

  // Puts the pig on the mesh nearest posSpawn; the walk starts afresh.
  void SetTarget(const platform::Vec3& posSpawn);
  void Tick(float dt) override;
  // The distance the arrival test uses.
  float ArrivalDistance() const;
};

}  // namespace jm
