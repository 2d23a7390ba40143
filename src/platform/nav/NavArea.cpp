/*
 * Switches a gate and passes the change to the live mesh by the area number its last build gave;
 * builds read the box from Mark.
 */
#include "platform/nav/NavArea.h"

#include "platform/core/SceneObject.h"
#include "platform/nav/Navigation.h"

namespace jm::platform {

void NavArea::SetOpen(bool open) {
  if (kind_ != Kind::Gate || open_ == open) return;
  open_ = open;
  Navigation* nav = Navigation::Find();
  if (nav && area_ != 0) nav->SetGateOpen(area_, open);
}

NavMark NavArea::Mark() const {
  const Vec3 c = transform().position();
  return {c - size_ * 0.5f, c + size_ * 0.5f, 0};
}

}  // namespace jm::platform
