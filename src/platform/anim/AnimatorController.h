#pragma once
// The state graph that animators share: trigger and bool parameters, states that
// play clips, and transitions between them. A transition fires when all its
// conditions hold and, if it has an exit time, once the current state's
// normalised time has reached it; firing uses up the triggers it tested.
// A transition from "" leaves any state (except its own target).
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace jm::platform {

class AnimatorController {
 public:
  enum class ParameterType { Trigger, Bool };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    bool defaultValue = false;
  };
  enum class Test { Trigger, IsTrue, IsFalse };
  struct Condition {
    std::string parameter{};
    Test test = Test::Trigger;
  };
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip{};
    float speed = 1.0f;
  };
  struct Transition {
    std::string from{};  // "" for any state
    std::string to{};
    std::vector<Condition> conditions{};
    bool hasExitTime = false;
    float exitTime = 1.0f;     // normalised time of `from`
    float fadeSeconds = 0.15f;  // cross-fade length
  };

  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  // The first state added is the default.
  AnimatorController& AddState(State state);
  // Unknown states or parameters are logged and the transition is left out.
  AnimatorController& AddTransition(Transition transition);

  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;

  // Transitions with resolved indices (from -1 = any state).
  struct Link {
    int from = -1, to = 0;
    std::vector<std::pair<int, Test>> conditions;
    bool hasExitTime = false;
    float exitTime = 1, fadeSeconds = 0;
  };
  const std::vector<Link>& links() const { return links_; }

 private:
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Link> links_;
};

}  // namespace jm::platform
