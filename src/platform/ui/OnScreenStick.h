#pragma once
// A touch stick: pressing and dragging inside its element gives a value in the
// unit circle (x right, y up) that is sent to the UI service's control sink
// under controlPath, and moves the optional knob. Letting go returns it to 0.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/Object.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/PointerHandler.h"

namespace jm::platform {

class OnScreenStick : public CloneableComponent<OnScreenStick>, public PointerHandler, public ClonedHook {
 public:
  std::string controlPath = "<Gamepad>/leftStick";
  float movementRange = 100;  // canvas units from the centre to full deflection
  Ref<LayoutRect> knob;
  Vec2 value() const { return value_; }

  // A copied template points at its own copies of these.
  void OnCloned(const CloneMap& map) override {
    knob = map.Map(knob.get());
  }

  bool TakesPress() const override { return true; }
  bool TakesDrag() const override { return true; }
  void OnPointerDown(const UiPointerEvent& e) override;
  void OnDrag(const UiPointerEvent& e) override { Follow(e); }
  void OnPointerUp(const UiPointerEvent& e) override;
  void OnPressCancelled() override;

 private:
  void Follow(const UiPointerEvent& e);
  void Send(Vec2 v, UiService* service);
  // The push under way and the service it was sent to: a copy stands at rest.
  Fresh<Vec2> value_{Vec2(0, 0)};
  Fresh<UiService*> service_ = nullptr;
};

}  // namespace jm::platform
