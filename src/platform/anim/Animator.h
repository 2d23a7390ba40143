#pragma once
// Plays an AnimatorController on a character made of child part objects: each
// frame tick it takes at most one transition, advances the state's clip, and
// writes the sampled local transforms onto the parts found by name below its
// object (cross-fading from the previous state while a transition runs). With
// root motion on, the clip's root velocity moves the object (or its NavAgent,
// which keeps it on the navigation mesh). Unknown parameter names are logged
// once each and ignored. A copy (Instantiate) plays the same controller from its
// start, with the parameters' defaults, on the parts below its own object.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/Pose.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace jm::platform {

class Animator : public CloneableComponent<Animator>, public ClonedHook {
 public:
  explicit Animator(std::shared_ptr<const AnimatorController> controller, bool applyRootMotion = false);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;

  const std::string& currentStateName() const;
  float normalizedTime() const { return time_; }
  bool IsInTransition() const { return previous_ >= 0; }
  // Jumps to a state at once (no fade); unknown names are logged.
  void Play(const std::string& state);

  bool applyRootMotion = false;
  float speed = 1.0f;

  void OnCreate() override;
  void Tick(float dt) override;
  void OnCloned(const CloneMap&) override { Begin(); }

 private:
  // The controller's entry state and the parameters' defaults.
  void Begin();
  int Parameter(const std::string& name, AnimatorController::ParameterType type) const;
  bool Holds(const AnimatorController::Link& link) const;
  void TakeTransitions();
  void ApplyPose();
  void ApplyRootMotion(float dt);
  SceneObject* Part(const std::string& name);

  std::shared_ptr<const AnimatorController> controller_;
  // What plays, and the parts it moves (found below its own object).
  Fresh<std::vector<bool>> values_;
  Fresh<int> current_ = -1, previous_ = -1;
  Fresh<float> time_ = 0, previousTime_ = 0, fade_ = 0, fadeLength_ = 0;
  Fresh<Pose> pose_, fromPose_;
  struct PartRef {
    std::string name;
    Ref<SceneObject> object;
  };
  Fresh<std::vector<PartRef>> parts_;
  mutable Fresh<std::vector<std::string>> warned_;
};

}  // namespace jm::platform
