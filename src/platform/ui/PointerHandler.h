#pragma once
// Implemented by interface components that take pointer events. The service
// routes a press to the nearest handler up from the element hit that takes
// presses, and a drag to the nearest one that takes drags; a drag that starts
// on a different handler than the press cancels the press (a scroll view
// scrolls instead of clicking the button under the finger).
#include "platform/ui/UiPointerEvent.h"

namespace jm::platform {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool TakesPress() const { return false; }
  virtual bool TakesDrag() const { return false; }
  // The handler's own flag; the service also folds in the UiGroups above it.
  virtual bool IsInteractable() const { return true; }

  virtual void OnPointerDown(const UiPointerEvent&) {}
  virtual void OnPointerUp(const UiPointerEvent&) {}
  virtual void OnPointerClick(const UiPointerEvent&) {}
  virtual void OnBeginDrag(const UiPointerEvent&) {}
  virtual void OnDrag(const UiPointerEvent&) {}
  virtual void OnEndDrag(const UiPointerEvent&) {}
  virtual void OnPointerEnter(const UiPointerEvent&) {}
  virtual void OnPointerExit(const UiPointerEvent&) {}
  // The press ended without a click (drag took over, element went away).
  virtual void OnPressCancelled() {}

 protected:
  PointerHandler() = default;
  PointerHandler(const PointerHandler&) = default;
  PointerHandler& operator=(const PointerHandler&) = default;
};

}  // namespace jm::platform
