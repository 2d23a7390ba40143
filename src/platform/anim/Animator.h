#pragma once
// Plays an AnimatorController on a character made of child part objects: each
// frame tick it takes at most one transition, advances the state's clip, and
// writes the sampled local transforms onto the parts found by name below its
// object (cross-fading from the previous state while a transition runs). With
// root motion on, the clip's root velocity moves the object (or its NavAgent,
// which keeps it on the navigation mesh). Unknown parameter names are logged
// once each and ignored.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/Pose.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {

class Animator : public CloneableComponent<Animator> {
 public:
  explicit Animator(std::shared_ptr<const AnimatorController> controller, bool applyRootMotion = false);
  Animator(const Animator& o);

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

 private:
  int Parameter(const std::string& name, AnimatorController::ParameterType type) const;
  bool Holds(const AnimatorController::Link& link) const;
  void TakeTransitions();
  void ApplyPose();
  void ApplyRootMotion(float dt);
  SceneObject* Part(const std::string& name);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<bool> values_;
  int current_ = -1, previous_ = -1;
  float time_ = 0, previousTime_ = 0, fade_ = 0, fadeLength_ = 0;
  Pose pose_, fromPose_;
  struct PartRef {
    std::string name;
    Ref<SceneObject> object;
  };
  std::vector<PartRef> parts_;
  mutable std::vector<std::string> warned_;
};

}  // namespace jm::platform
