#pragma once
// Raises a signal for every pointer event that reaches its element: for game
// components that react to touches on a plain image (and for tests).
#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/ui/PointerHandler.h"

namespace jm::platform {

class PointerListener : public CloneableComponent<PointerListener>, public PointerHandler {
 public:
  bool takesDrag = true;
  // A copy starts with no listeners (they belong to the original's owner).
  Signal<const UiPointerEvent&> onDown, onUp, onClick, onBeginDrag, onDrag, onEndDrag, onEnter, onExit;

  bool TakesPress() const override { return true; }
  bool TakesDrag() const override { return takesDrag; }
  void OnPointerDown(const UiPointerEvent& e) override { onDown.Raise(e); }
  void OnPointerUp(const UiPointerEvent& e) override { onUp.Raise(e); }
  void OnPointerClick(const UiPointerEvent& e) override { onClick.Raise(e); }
  void OnBeginDrag(const UiPointerEvent& e) override { onBeginDrag.Raise(e); }
  void OnDrag(const UiPointerEvent& e) override { onDrag.Raise(e); }
  void OnEndDrag(const UiPointerEvent& e) override { onEndDrag.Raise(e); }
  void OnPointerEnter(const UiPointerEvent& e) override { onEnter.Raise(e); }
  void OnPointerExit(const UiPointerEvent& e) override { onExit.Raise(e); }
};

}  // namespace jm::platform
