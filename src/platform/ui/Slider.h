#pragma once
// A value picked by pressing or dragging along the element's width. Optional
// fill and handle rectangles (children) follow the value in each layout pass.
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/PointerHandler.h"

namespace jm::platform {

class Slider : public CloneableComponent<Slider>, public PointerHandler, public ClonedHook {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Ref<LayoutRect> fillRect;    // its right anchor follows the value
  Ref<LayoutRect> handleRect;  // its anchors follow the value
  float value() const { return value_; }
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  // Clamps (and rounds when wholeNumbers); raises onValueChanged when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  Signal<float> onValueChanged;  // a copy starts with no listeners

  // Moves the fill and handle to the value (called by the layout pass).
  void UpdateVisuals();

  // A copied template points at its own copies of these.
  void OnCloned(const CloneMap& map) override {
    fillRect = map.Map(fillRect.get());
    handleRect = map.Map(handleRect.get());
  }

  bool TakesPress() const override { return true; }
  bool TakesDrag() const override { return true; }
  bool IsInteractable() const override { return interactable; }
  void OnPointerDown(const UiPointerEvent& e) override { SetFromPointer(e); }
  void OnDrag(const UiPointerEvent& e) override { SetFromPointer(e); }

 private:
  void SetFromPointer(const UiPointerEvent& e);
  float value_ = 0;
};

}  // namespace jm::platform
