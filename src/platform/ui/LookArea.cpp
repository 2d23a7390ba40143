#include "platform/ui/LookArea.h"

#include "platform/ui/UiService.h"

namespace jm::platform {

void LookArea::OnDrag(const PointerEvent& e) {
  pending_ += e.screenDelta;
  onLook.Raise(e.screenDelta);
  if (e.service) e.service->SendControl(controlPath, e.screenDelta);
}

}  // namespace jm::platform
