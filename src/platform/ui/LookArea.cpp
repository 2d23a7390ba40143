/*
 * Scales each drag step once, so the pending sum, listeners and service get equal deltas.
 */
#include "platform/ui/LookArea.h"

#include "platform/ui/UiService.h"

namespace jm::platform {

void LookArea::OnDrag(const UiPointerEvent& e) {
  const Vec2 d = e.screenDelta * sensitivity;
  pending_ += d;
  onLook.Raise(d);
  if (e.service) e.service->AddLook(action, d);
}

}  // namespace jm::platform
