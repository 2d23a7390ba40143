#include "ui/PanelFit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/LayoutRect.h"

namespace jm {

using namespace jm::platform;

float PanelFit::FitScale() const {
  const LayoutRect* own = object().GetComponent<LayoutRect>();
  if (!own) return 1;
  const UiRect area = own->rect();
  if (area.width <= 0 || area.height <= 0) return 1;  // not laid out yet
  const float cx = area.x + area.width / 2, cy = area.y + area.height / 2;
  float reachX = 0, reachY = 0;  // how far the children reach from the centre
  for (const auto& child : object().children()) {
    if (!child->activeSelf()) continue;
    const LayoutRect* r = child->GetComponent<LayoutRect>();
    if (!r) continue;
    const UiRect c = r->rect();
    reachX = std::max({reachX, std::abs(c.x - cx), std::abs(c.x + c.width - cx)});
    reachY = std::max({reachY, std::abs(c.y - cy), std::abs(c.y + c.height - cy)});
  }
  float s = 1;
  if (reachX > 0) s = std::min(s, (area.width / 2 - margin) / reachX);
  if (reachY > 0) s = std::min(s, (area.height / 2 - margin) / reachY);
  return std::clamp(s, 0.25f, 1.0f);
}

void PanelFit::LateTick(float) {
  const float s = FitScale();
  // Set only on a change: the interface is laid out again only when a field changes.
  if (std::abs(transform().localScale().x - s) > 1e-4f) transform().SetLocalScale(Vec3(s, s, 1));
}

}  // namespace jm
