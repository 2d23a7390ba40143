#pragma once
#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace jm::platform {

class Toggle : public CloneableComponent<Toggle> {
 public:
  Toggle() = default;
  Toggle(const Toggle& o) : CloneableComponent(o), interactable(o.interactable), isOn_(o.isOn_) {}

  bool interactable = true;
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Raise(on);
  }
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  Signal<bool> onValueChanged;

 private:
  bool isOn_ = false;
};

}  // namespace jm::platform
