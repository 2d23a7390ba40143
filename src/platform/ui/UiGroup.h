#pragma once
// One alpha, interactable flag and input-blocking flag for an element and all
// its children.
#include "platform/core/Component.h"

namespace jm::platform {

class UiGroup : public CloneableComponent<UiGroup> {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksInput = true;
};

}  // namespace jm::platform
