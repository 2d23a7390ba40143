#pragma once
// Raises a signal for every pointer event that reaches its element: for game
// components that react to touches on a plain image (and for tests).
#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/ui/PointerHandler.h"

namespace jm::platform {

class PointerListener : public CloneableComponent<PointerListener>, public PointerHandler {
 public:
  PointerListener() = default;
  PointerListener(const PointerListener& o) : CloneableComponent(o), PointerHandler(o), takesDrag(o.takesDrag) {}

  bool takesDrag = true;
  Signal<const PointerEvent&> onDown, onUp, onClick, onBeginDrag, onDrag, onEndDrag, onEnter, onExit;

  bool TakesPress() const override { return true; }
  bool TakesDrag() const override { return takesDrag; }
  void OnPointerDown(const PointerEvent& e) override { onDown.Raise(e); }
  void OnPointerUp(const PointerEvent& e) override { onUp.Raise(e); }
  void OnPointerClick(const PointerEvent& e) override { onClick.Raise(e); }
  void OnBeginDrag(const PointerEvent& e) override { onBeginDrag.Raise(e); }
  void OnDrag(const PointerEvent& e) override { onDrag.Raise(e); }
  void OnEndDrag(const PointerEvent& e) override { onEndDrag.Raise(e); }
  void OnPointerEnter(const PointerEvent& e) override { onEnter.Raise(e); }
  void OnPointerExit(const PointerEvent& e) override { onExit.Raise(e); }
};

}  // namespace jm::platform
