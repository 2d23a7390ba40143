#pragma once
// Common state of drawn interface elements (images and texts).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace jm::platform {

template <typename T>
class UiGraphic : public CloneableComponent<T> {
 public:
  Color color = Color::White();
  // Whether the element catches pointer events.
  bool raycastTarget = true;
};

}  // namespace jm::platform
