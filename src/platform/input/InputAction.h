#pragma once
// A named input action ("Move", "Interact", "TasI", ...) read from its bindings
// once per frame, at the start of the frame. Game code either polls it
// (WasPressedThisFrame, ReadVec2) or listens to its phase signals.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Signal.h"
#include "platform/input/InputBinding.h"
#include "platform/input/InputContext.h"

namespace jm::platform {

// Button: pressed at half deflection or more. Value: one float (x). Vector2: two floats.
enum class InputActionType { Button, Value, Vector2 };

class InputAction {
 public:
  InputAction(std::string name, InputActionType type) : name_(std::move(name)), type_(type) {}
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& name() const { return name_; }
  InputActionType type() const { return type_; }
  // Performed while away from rest, else Waiting.
  InputPhase phase() const { return active_ ? InputPhase::Performed : InputPhase::Waiting; }
  bool IsPressed() const { return active_; }
  bool WasPressedThisFrame() const { return pressedThisFrame_; }
  bool WasReleasedThisFrame() const { return releasedThisFrame_; }
  // Not held, no edge this frame and no value fed to it: against an input
  // state at rest, Update would leave it as it is.
  bool AtRest() const {
    return !active_ && !pressedThisFrame_ && !releasedThisFrame_ && direct_.x == 0 && direct_.y == 0;
  }
  float ReadValue() const { return value_.x; }
  Vec2 ReadVec2() const { return value_; }

  // Listeners remove their handlers when they go (a component in OnDeactivated).
  Signal<const InputContext&> onStarted;
  Signal<const InputContext&> onPerformed;
  Signal<const InputContext&> onCancelled;

  const std::vector<InputBinding>& bindings() const { return bindings_; }
  void SetBindings(std::vector<InputBinding> bindings) { bindings_ = std::move(bindings); }
  void AddBinding(InputBinding binding) { bindings_.push_back(std::move(binding)); }

  // A value set directly (scripted input, on-screen controls); it counts like
  // one more binding until set back to (0, 0).
  void SetDirectValue(Vec2 value) { direct_ = value; }
  Vec2 directValue() const { return direct_; }

  // Reads the bindings and raises the phases; called by Input once per frame.
  void Update(const InputState& state);
  // Back to rest now (raises cancelled if it was away from rest).
  void Reset();

 private:
  void Raise(InputPhase phase, Vec2 value);
  void Rest();

  std::string name_;
  InputActionType type_;
  std::vector<InputBinding> bindings_;
  Vec2 direct_{0, 0};
  Vec2 value_{0, 0};
  bool active_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
};

}  // namespace jm::platform
