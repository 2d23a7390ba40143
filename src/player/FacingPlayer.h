#pragma once
// Turns a label in the scene about the vertical axis so that its forward side
// faces away from the player's camera: its text reads right from the player's view.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace jm {

class FacingPlayer : public platform::CloneableComponent<FacingPlayer> {
 public:
  platform::Vec3 playerDirection{0, 0, 0};
  void LateTick(float dt) override;
};

}  // namespace jm
