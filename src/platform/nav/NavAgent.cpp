/*
 * Walks a scene object along a path over the navigation mesh. SetDestination fills corners_, and
 * Tick then moves the agent: Advance sets the speed and follows the corners, Avoid pushes it off
 * its neighbours, and Turn faces it along the step. next_ is the corner being walked to, and
 * hasPath_ says whether there is a path to follow. Two lists shared by the agents hold the active
 * ones, and those of them with a radius.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace jm::platform {

namespace {
constexpr float kArriveEpsilon = 1e-4f;

// Agents that keep their distance from each other.
std::vector<NavAgent*>& Spaced() {
  static std::vector<NavAgent*> agents;
  return agents;
}

std::vector<NavAgent*>& Walkers() {
  static std::vector<NavAgent*> agents;
  return agents;
}

void AddOnce(std::vector<NavAgent*>& list, NavAgent* agent) {
  if (std::find(list.begin(), list.end(), agent) == list.end()) list.push_back(agent);
}
}  // namespace

NavAgent::~NavAgent() {
  // The lists hold plain pointers, so a destroyed agent must leave both.
  std::erase(Spaced(), this);
  std::erase(Walkers(), this);
}

const std::vector<NavAgent*>& NavAgent::Active() { return Walkers(); }

void NavAgent::OnActivated() {
  AddOnce(Walkers(), this);
  if (def_.radius > 0) AddOnce(Spaced(), this);
}

void NavAgent::OnDeactivated() {
  std::erase(Spaced(), this);
  std::erase(Walkers(), this);
}

Vec3 NavAgent::Avoid(Vec3 pos, const Vec3& step) const {
  const Vec3 flatStep(step.x, 0, step.z);
  const float stepLen = glm::length(flatStep);
  bool moved = false;
  for (const NavAgent* other : Spaced()) {
    if (other == this || !other->IsActiveAndEnabled()) continue;
    const Vec3 o = other->transform().position();
    Vec3 away(pos.x - o.x, 0, pos.z - o.z);
    const float dist = glm::length(away);
    // Two agents of radius 0.5 that are 0.8 apart overlap by 0.2. If the other one walks, this one
    // moves 0.1 and leaves the rest to it; if it stands, this one moves the full 0.2.
    const float overlap = def_.radius + other->def_.radius - dist;
    if (overlap <= 0 || std::abs(pos.y - o.y) > 1.0f) continue;
    // Agents on the same spot have no direction between them, so +x is used instead of dividing by
    // zero.
    away = dist > 1e-4f ? away / dist : Vec3(1, 0, 0);
    // A standing agent is an obstacle; a walking one takes half the way.
    Vec3 push = away * (other->hasPath() ? 0.5f : 1.0f) * overlap;
    // Above 0.7 the neighbour lies within about 45 degrees of the walk. A push straight back would
    // mostly undo the step, so a sideways part leads the agent round.
    if (stepLen > 1e-5f && glm::dot(flatStep / stepLen, -away) > 0.7f) {
      const Vec3 dir = flatStep / stepLen;
      push += Vec3(dir.z, 0, -dir.x) * overlap * 0.5f;  // to the right of the walk
    }
    pos += push;
    moved = true;
  }
  if (!moved) return pos;
  const Navigation* nav = Navigation::Find();
  // The pushes may leave the mesh, so the result is snapped back; if no mesh point is found, the
  // pushed place stands.
  const auto onMesh = nav ? nav->SamplePosition(pos, def_.radius + 0.5f) : std::nullopt;
  return onMesh ? *onMesh : pos;
}

bool NavAgent::SetDestination(const Vec3& target) {
  Navigation* nav = Navigation::Find();
  if (!nav || !nav->hasMesh()) {
    if (!warnedNoMesh_) {
      warnedNoMesh_ = true;
      Log::Warning("NavAgent on '{}': no navigation mesh; staying put", object().name());
    }
    status_ = NavPathStatus::Invalid;
    hasPath_ = false;
    return false;
  }
  if (!IsFinite(target)) {
    Log::Warning("NavAgent on '{}': destination is not finite; ignored", object().name());
    return false;
  }
  if (corners_.capacity() == 0) corners_.reserve(64);
  // stopped_ is not cleared here: a stopped agent takes the new path but stays where it is.
  destination_ = target;
  arrived_ = false;
  next_ = 0;  // the snapped start first: an agent a little off the mesh steps onto it
  status_ = nav->FindPath(transform().position(), target, corners_);
  hasPath_ = status_ != NavPathStatus::Invalid;
  if (status_ == NavPathStatus::Complete) {
    // The partial and invalid warnings are given once until a full path is found, so a caller that
    // asks again each frame doesn't flood the log.
    warnedPartial_ = warnedInvalid_ = false;
  } else if (status_ == NavPathStatus::Partial && !warnedPartial_) {
    warnedPartial_ = true;
    Log::Warning("NavAgent on '{}': destination ({:.2f}, {:.2f}, {:.2f}) cannot be reached; walking as near as it gets",
                 object().name(), target.x, target.y, target.z);
  } else if (status_ == NavPathStatus::Invalid && !warnedInvalid_) {
    warnedInvalid_ = true;
    Log::Warning("NavAgent on '{}': no path to ({:.2f}, {:.2f}, {:.2f}) (off the navigation mesh); staying put",
                 object().name(), target.x, target.y, target.z);
  }
  if (!hasPath_) {
    velocity_ = Vec3(0);
    speedNow_ = 0;
  }
  return hasPath_;
}

float NavAgent::remainingDistance() const {
  if (!hasPath_) return 0;
  float d = 0;
  Vec3 from = transform().position();
  for (std::size_t i = next_; i < corners_.size(); ++i) {
    d += glm::length(corners_[i] - from);
    from = corners_[i];
  }
  return d;
}

void NavAgent::Stop() {
  stopped_ = true;
  velocity_ = Vec3(0);
  speedNow_ = 0;
}

void NavAgent::ResetPath() {
  hasPath_ = false;
  corners_.clear();
  velocity_ = Vec3(0);
  speedNow_ = 0;
}

bool NavAgent::Warp(const Vec3& position) {
  Navigation* nav = Navigation::Find();
  auto p = nav ? nav->SamplePosition(position, 2.0f) : std::nullopt;
  if (!p) {
    Log::Warning("NavAgent on '{}': cannot warp to ({:.2f}, {:.2f}, {:.2f}), not near the navigation mesh",
                 object().name(), position.x, position.y, position.z);
    return false;
  }
  transform().SetPosition(*p);
  ResetPath();
  return true;
}

void NavAgent::Nudge(const Vec3& offset) {
  Navigation* nav = Navigation::Find();
  if (!IsFinite(offset) || !nav) return;
  // The path stays: the walk goes on from the nudged place to the next corner.
  if (auto p = nav->SamplePosition(transform().position() + offset, 0.5f)) transform().SetPosition(*p);
}

float NavAgent::Walk(float distance, Vec3& pos) {
  while (distance > 0 && next_ < corners_.size()) {
    const Vec3 to = corners_[next_];
    const float seg = glm::length(to - pos);
    // A corner on the spot has seg 0 and is passed for free, so the division below never sees
    // zero. With 5 to walk and corners 3 and then 4 further on, the first takes 3 and the
    // remaining 2 cover half of the second leg.
    if (seg <= distance) {
      pos = to;
      distance -= seg;
      ++next_;
    } else {
      pos += (to - pos) * (distance / seg);
      distance = 0;
    }
  }
  return distance;
}

void NavAgent::Arrive() {
  hasPath_ = false;
  arrived_ = true;
  speedNow_ = 0;
}

void NavAgent::Turn(const Vec3& direction, float dt) {
  if (def_.angularSpeed <= 0) return;
  const Vec3 flat(direction.x, 0, direction.z);
  if (glm::length(flat) < 1e-5f) return;
  // Yaw 0 faces +z and 90 faces +x, hence x before z. At an angularSpeed of 120 and a dt of 0.1
  // the turn is at most 12 degrees.
  const float want = glm::degrees(std::atan2(flat.x, flat.z));
  Vec3 euler = transform().eulerAngles();
  euler.y += std::clamp(DeltaAngle(euler.y, want), -def_.angularSpeed * dt, def_.angularSpeed * dt);
  transform().SetEulerAngles({0, euler.y, 0});
}

void NavAgent::Tick(float dt) {
  if (!hasPath_ || stopped_ || dt <= 0) {
    velocity_ = Vec3(0);
    return;
  }
  const Vec3 start = transform().position();
  Vec3 pos = Advance(dt, start);
  if (def_.radius > 0 && hasPath_) pos = Avoid(pos, pos - start);
  transform().SetPosition(pos);
  velocity_ = hasPath_ ? (pos - start) / dt : Vec3(0);
  if (hasPath_) Turn(pos - start, dt);
}

Vec3 NavAgent::Advance(float dt, Vec3 pos) {
  const bool instant = def_.acceleration <= 0;
  float remaining = remainingDistance() - def_.stoppingDistance;
  float target = def_.speed;
  // This is the highest speed from which the agent can still brake in the distance left: at
  // acceleration 8 with 1 left, sqrt(16) = 4.
  if (def_.autoBraking && !instant) target = std::min(target, std::sqrt(2 * def_.acceleration * std::max(remaining, 0.0f)));
  speedNow_ = instant ? def_.speed : MoveTowards(speedNow_, target, def_.acceleration * dt);
  float budget = speedNow_ * dt;
  // A goal reached mid-tick may hand over a new one; a few hand-overs at most.
  for (int legs = 0; legs < 4 && hasPath_; ++legs) {
    const float walk = std::min(budget, std::max(remaining, 0.0f));
    // Walk returns what it couldn't use, so budget drops by the distance really covered and the
    // rest serves the next leg.
    budget -= walk - Walk(walk, pos);
    // remainingDistance would measure from the transform, which hasn't been moved yet, so the sum
    // is redone from pos.
    remaining = 0;
    for (std::size_t i = next_; i < corners_.size(); ++i)
      remaining += glm::length(corners_[i] - (i == next_ ? pos : corners_[i - 1]));
    remaining -= def_.stoppingDistance;
    if (remaining > kArriveEpsilon) break;
    Arrive();
    // The position is written before onArrived runs, so the handler finds the agent at the goal
    // and a new path starts from there.
    transform().SetPosition(pos);
    if (!onArrived) break;
    onArrived(*this);
    if (!hasPath_ || budget <= 0) break;
    // The handler may have moved the agent as well as given it a new path, so both are read
    // afresh.
    pos = transform().position();
    remaining = remainingDistance() - def_.stoppingDistance;
  }
  return pos;
}

}  // namespace jm::platform
