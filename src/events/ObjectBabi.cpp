/*
 * Walks the pig to the player: SetTarget puts it at its start and clears the arrival flag, then
 * Tick renews the destination while the event is active and reports a failure on arrival. Points
 * go through OnMesh, which falls back to the raw point when no mesh is found.
 */
#include "events/ObjectBabi.h"

#include <algorithm>

#include "events/EventBabiNgepet.h"
#include "events/EventManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "shift/GameManager.h"

namespace jm {

using namespace jm::platform;

namespace {
Vec3 OnMesh(const Vec3& p) {
  const Navigation* nav = Navigation::Find();
  if (!nav) return p;
  return nav->SamplePosition(p, ObjectBabi::kMeshSearch).value_or(p);
}
EventManager* Events() {
  GameManager* gm = GameManager::Instance;
  return gm ? gm->eventManager.get() : nullptr;
}
}  // namespace

float ObjectBabi::ArrivalDistance() const {
  const NavAgent* a = agent.get();
  // With a stopDistance of 1.2 and an agent that halts at 2, the result is 2; using 1.2 would
  // leave the pig standing short of arrival.
  return std::max(stopDistance, a ? a->def().stoppingDistance : 0.0f);
}

void ObjectBabi::SetTarget(const Vec3& posSpawn) {
  NavAgent* a = agent.get();
  if (a) a->SetEnabled(false);
  transform().SetPosition(OnMesh(posSpawn));
  if (a) {
    a->SetEnabled(true);
    a->ResetPath();
  }
  hasReachedTarget = false;
}

void ObjectBabi::Tick(float /*dt*/) {
  EventManager* events = Events();
  const EventBabiNgepet* babi = events ? events->eventBabi.get() : nullptr;
  if (!babi || !babi->isActive) return;
  NavAgent* a = agent.get();
  const SceneObject* target = targetPlayer.get();
  if (!a || !target) return;
  a->SetDestination(OnMesh(target->transform().position()));
  if (Animator* an = anim.get()) an->SetBool("IsWalk", glm::length(a->velocity()) > 0.05f);
  // A distance read while the path is still pending does not count as arrival.
  if (hasReachedTarget || a->pathPending() || a->remainingDistance() > ArrivalDistance()) return;
  if (a->velocity() != Vec3(0)) return;
  // Set before the report and cleared in SetTarget, so later ticks do not report the same arrival
  // again.
  hasReachedTarget = true;
  Log::Info("Babi Ngepet reached the player");
  events->EventBabiFailed();
}

}  // namespace jm
