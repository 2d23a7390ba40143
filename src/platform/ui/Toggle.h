#pragma once
// An on/off element flipped by a click; an optional check mark image is shown
// only while on.
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"

namespace jm::platform {

class Toggle : public CloneableComponent<Toggle>, public PointerHandler, public ClonedHook {
 public:
  bool interactable = true;
  Ref<Image> checkmark;
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Raise(on);
  }
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  Signal<bool> onValueChanged;  // a copy starts with no listeners

  void UpdateVisuals() {
    if (Image* c = checkmark.get(); c && c->enabled() != isOn_) c->SetEnabled(isOn_);
  }

  // A copied template points at its own copies of these.
  void OnCloned(const CloneMap& map) override {
    checkmark = map.Map(checkmark.get());
  }

  bool TakesPress() const override { return true; }
  bool IsInteractable() const override { return interactable; }
  void OnPointerClick(const UiPointerEvent&) override { SetIsOn(!isOn_); }

 private:
  bool isOn_ = false;
};

}  // namespace jm::platform
