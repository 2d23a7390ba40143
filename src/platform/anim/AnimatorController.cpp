/*
 * Builds the animator graph through chained calls and turns names into indices as it goes.
 * Parameters and states must be added before the transitions that name them, since AddTransition
 * looks them up at once and drops what it cannot resolve. Nothing here removes or reorders
 * entries, so the indices held in links_ stay valid.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>

#include "platform/core/Log.h"

namespace jm::platform {

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  // A name already taken keeps its first type and default, and no warning is logged.
  if (FindParameter(name) < 0) parameters_.push_back({std::move(name), ParameterType::Trigger, false});
  return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  if (FindParameter(name) < 0) parameters_.push_back({std::move(name), ParameterType::Bool, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::AddState(State state) {
  if (FindState(state.name) >= 0) {
    Log::Warning("Animator controller: state '{}' is defined twice; the second is left out", state.name);
    return *this;
  }
  if (!std::isfinite(state.speed)) state.speed = 1;
  states_.push_back(std::move(state));
  return *this;
}

AnimatorController& AnimatorController::AddTransition(Transition t) {
  Link link;
  // -1 means any state for an empty name but also a failed lookup, so the check below looks at
  // t.from again to tell them apart.
  link.from = t.from.empty() ? -1 : FindState(t.from);
  link.to = FindState(t.to);
  if ((!t.from.empty() && link.from < 0) || link.to < 0) {
    Log::Warning("Animator controller: transition '{}' -> '{}' names an unknown state; left out", t.from, t.to);
    return *this;
  }
  for (const Condition& c : t.conditions) {
    const int p = FindParameter(c.parameter);
    const bool wantsTrigger = c.test == Test::Trigger;
    // A trigger parameter accepts only Test::Trigger, and a bool only IsTrue or IsFalse.
    if (p < 0 || (parameters_[static_cast<std::size_t>(p)].type == ParameterType::Trigger) != wantsTrigger) {
      Log::Warning("Animator controller: transition '{}' -> '{}' tests unknown or mistyped parameter '{}'; left out",
                   t.from, t.to, c.parameter);
      return *this;
    }
    link.conditions.emplace_back(p, c.test);
  }
  if (link.conditions.empty() && !t.hasExitTime) {
    Log::Warning("Animator controller: transition '{}' -> '{}' has no condition and no exit time; left out", t.from,
                 t.to);
    return *this;
  }
  link.hasExitTime = t.hasExitTime;
  // NaN or infinity becomes 1, a negative value becomes 0, and there is no upper limit: 2.5 stays
  // 2.5.
  link.exitTime = std::isfinite(t.exitTime) ? std::max(t.exitTime, 0.0f) : 1.0f;
  link.fadeSeconds = std::isfinite(t.fadeSeconds) ? std::max(t.fadeSeconds, 0.0f) : 0.0f;
  links_.push_back(std::move(link));
  return *this;
}

int AnimatorController::FindState(const std::string& name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace jm::platform
