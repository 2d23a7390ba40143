/*
 * Drives a small state machine and writes its poses onto child objects. The setters only change
 * values_; the next Tick tests them in TakeTransitions, advances the clocks, then samples and
 * applies the pose and any root motion. previous_ at 0 or above marks a running cross-fade, and
 * the sampling, root motion and clock steps branch on it. current_ at -1 means there is nothing to
 * play, and Tick returns at once.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"

namespace jm::platform {

namespace {
// currentStateName returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;
using Type = AnimatorController::ParameterType;

// Searches depth first: a child's whole subtree is tried before its next sibling, and the first
// match wins when names repeat.
SceneObject* FindDescendant(const SceneObject& root, const std::string& name) {
  for (const auto& ch : root.children()) {
    if (ch->IsDestroyed()) continue;
    if (ch->name() == name) return ch.get();
    if (SceneObject* found = FindDescendant(*ch, name)) return found;
  }
  return nullptr;
}
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller, bool rootMotion)
    : applyRootMotion(rootMotion), controller_(std::move(controller)) {
  Begin();
}

// values_ is filled in the order of the controller's parameters, so a parameter's index there is
// also its index here. State 0 is the entry state.
void Animator::Begin() {
  values_.clear();
  current_ = -1;
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
  if (!controller_->states().empty()) current_ = 0;
}

void Animator::OnCreate() {
  if (!controller_ || controller_->states().empty()) {
    Log::Warning("Animator on '{}': no controller or no states; nothing will play", object().name());
    return;
  }
  // Every clip's parts enter both poses now, so that a state's first frames
  // (a visitor setting off) allocate nothing.
  for (const auto& state : controller_->states())
    if (state.clip) {
      state.clip->Sample(0, pose_);
      state.clip->Sample(0, fromPose_);
    }
  pose_.Reset();
  fromPose_.Reset();
  parts_.reserve(pose_.parts().size());
}

int Animator::Parameter(const std::string& name, Type type) const {
  const int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i >= 0 && controller_->parameters()[static_cast<std::size_t>(i)].type == type) return i;
  // Remembered by name alone, so a name tried both as a bool and as a trigger is logged once.
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.push_back(name);
    Log::Warning("Animator on '{}': no {} parameter '{}'; ignored", object().name(),
                 type == Type::Trigger ? "trigger" : "bool", name);
  }
  return -1;
}

void Animator::SetTrigger(const std::string& name) {
  if (int i = Parameter(name, Type::Trigger); i >= 0) values_[static_cast<std::size_t>(i)] = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (int i = Parameter(name, Type::Trigger); i >= 0) values_[static_cast<std::size_t>(i)] = false;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (int i = Parameter(name, Type::Bool); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
bool Animator::GetBool(const std::string& name) const {
  const int i = Parameter(name, Type::Bool);
  return i >= 0 && values_[static_cast<std::size_t>(i)];
}

const std::string& Animator::currentStateName() const {
  return current_ >= 0 ? controller_->states()[static_cast<std::size_t>(current_)].name : kNoState;
}

void Animator::Play(const std::string& state) {
  const int i = controller_ ? controller_->FindState(state) : -1;
  if (i < 0) {
    Log::Warning("Animator on '{}': no state '{}' to play", object().name(), state);
    return;
  }
  current_ = i;
  // Drops a running cross-fade as well; parameters and set triggers keep their values.
  previous_ = -1;
  time_ = 0;
}

bool Animator::Holds(const AnimatorController::Link& link) const {
  if (link.from >= 0 && link.from != current_) return false;
  // A negative from matches whichever state is playing. Without this check such a link would
  // restart its own target while its conditions held.
  if (link.from < 0 && link.to == current_) return false;
  // time_ is not wrapped for looping clips, so an exit time of 1.5 means halfway through the
  // second round.
  if (link.hasExitTime && time_ < link.exitTime) return false;
  for (const auto& [p, test] : link.conditions) {
    const bool v = values_[static_cast<std::size_t>(p)];
    // IsFalse fails when the value is true; the other tests fail when it is false.
    if ((test == AnimatorController::Test::IsFalse) == v) return false;
  }
  return true;
}

void Animator::TakeTransitions() {
  if (IsInTransition()) return;  // a running cross-fade is not interrupted
  // The first link that holds wins, so the controller's link order is the priority. Only the
  // triggers of that link are used up; others stay set for a later tick.
  for (const auto& link : controller_->links()) {
    if (!Holds(link)) continue;
    for (const auto& [p, test] : link.conditions)
      if (test == AnimatorController::Test::Trigger) values_[static_cast<std::size_t>(p)] = false;
    previous_ = current_;
    previousTime_ = time_;
    current_ = link.to;
    time_ = 0;
    fade_ = 0;
    fadeLength_ = link.fadeSeconds;
    // Without a fade the transition ends here, which also keeps fade_ / fadeLength_ from dividing
    // by zero.
    if (fadeLength_ <= 0) previous_ = -1;
    return;
  }
}

SceneObject* Animator::Part(const std::string& name) {
  for (PartRef& p : parts_)
    if (p.name == name) {
      if (!p.object) p.object = FindDescendant(object(), name);
      return p.object.get();
    }
  SceneObject* found = FindDescendant(object(), name);
  if (!found) Log::Warning("Animator on '{}': no part named '{}'", object().name(), name);
  // A missing part gets an entry too, so its warning is logged only once.
  parts_.push_back({name, Ref<SceneObject>(found)});
  return found;
}

void Animator::ApplyPose() {
  const auto& states = controller_->states();
  pose_.Reset();
  if (const auto& clip = states[static_cast<std::size_t>(current_)].clip) clip->Sample(time_, pose_);
  if (IsInTransition()) {
    fromPose_.Reset();
    if (const auto& clip = states[static_cast<std::size_t>(previous_)].clip) clip->Sample(previousTime_, fromPose_);
    // At 0.1 s into a 0.4 s fade the result is a quarter of the way from the old pose to the new
    // one.
    fromPose_.BlendTowards(pose_, std::clamp(fade_ / fadeLength_, 0.0f, 1.0f));
  }
  const Pose& out = IsInTransition() ? fromPose_ : pose_;
  for (const Pose::Part& p : out.parts()) {
    // Parts the sampled clips did not set are skipped and keep their present transforms.
    if (!p.used) continue;
    // The part's entry is looked up by name once per pose part.
    if (p.slot < 0 || static_cast<std::size_t>(p.slot) >= parts_.size() || parts_[p.slot].name != p.name) {
      Part(p.name);
      for (std::size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].name == p.name) p.slot = static_cast<int>(i);
    }
    PartRef& ref = parts_[static_cast<std::size_t>(p.slot)];
    SceneObject* part = ref.object.get();
    // An empty entry is searched for again on each tick, so a part that appears later is picked
    // up.
    if (!part) {
      part = FindDescendant(object(), ref.name);
      ref.object = Ref<SceneObject>(part);
    }
    if (part) {
      part->transform().SetLocalPosition(p.position);
      part->transform().SetLocalRotation(p.rotation);
    }
  }
}

void Animator::ApplyRootMotion(float dt) {
  const auto& states = controller_->states();
  const auto& clip = states[static_cast<std::size_t>(current_)].clip;
  Vec3 v = clip ? clip->rootVelocity() : Vec3(0);
  if (IsInTransition()) {
    const auto& from = states[static_cast<std::size_t>(previous_)].clip;
    v = glm::mix(from ? from->rootVelocity() : Vec3(0), v, std::clamp(fade_ / fadeLength_, 0.0f, 1.0f));
  }
  if (v == Vec3(0)) return;
  // The clip's velocity is in the object's own axes; its rotation turns it into a world-space
  // step.
  const Vec3 delta = transform().rotation() * v * dt;
  if (NavAgent* agent = object().GetComponent<NavAgent>())
    agent->Nudge(delta);
  else
    transform().Translate(delta);
}

void Animator::Tick(float dt) {
  if (current_ < 0 || dt <= 0) return;
  TakeTransitions();
  const auto& states = controller_->states();
  auto advance = [&](int state, float& t) {
    const auto& s = states[static_cast<std::size_t>(state)];
    // Times are normalised: 0.02 s of a 2 s clip at speed 1 adds 0.01. A state without a clip
    // counts as 1 s long, so its exit time can still be reached.
    const float duration = s.clip ? s.clip->duration() : 1.0f;
    t += dt * speed * s.speed / duration;
  };
  advance(current_, time_);
  if (IsInTransition()) {
    advance(previous_, previousTime_);
    fade_ += dt;
  }
  ApplyPose();
  if (applyRootMotion) ApplyRootMotion(dt);
  // Ended only after the pose is applied, so the last fade tick shows the new state in full and
  // the next tick may take another transition.
  if (IsInTransition() && fade_ >= fadeLength_) previous_ = -1;
}

}  // namespace jm::platform
