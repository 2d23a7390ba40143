#pragma once
// Walks the player's character controller at a walk or sprint speed relative
// to the facing, with gravity. No jumping, no crouching.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace jm {

class PlayerMovement : public platform::Component {
 public:
  float walkSpeed = 3;
  float sprintSpeed = 6;
  float gravity = -9.81f;
  float moveSpeed = 0;
  platform::Vec3 moveDirection{0, 0, 0};
  platform::Vec3 verticalVelocity{0, 0, 0};

  void Tick(float dt) override;
  void PhysicsTick(float fixedDt) override;
};

}  // namespace jm
