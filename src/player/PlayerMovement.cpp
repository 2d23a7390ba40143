#include "player/PlayerMovement.h"

#include <glm/geometric.hpp>

#include "player/Player.h"
#include "ui/PanelOwners.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"

namespace jm {

using namespace jm::platform;

void PlayerMovement::Tick(float dt) {
  const Player* p = Player::player;
  if (!p) return;
  moveSpeed = p->joystickReachHandle ? sprintSpeed : walkSpeed;
  moveDirection = Vec3(0);
  // An open panel holds the pointer: the keys walk again once it closes.
  const SceneObject* facing = PanelOwners::PointerFree() ? nullptr : p->orientation.get();
  if (facing)
    moveDirection = facing->transform().forward() * p->joystickValue.y + facing->transform().right() * p->joystickValue.x;
  const CharacterController* cc = p->charControl.get();
  // Keeps the controller pressed onto the ground instead of letting the fall speed grow.
  if (cc && cc->isGrounded() && verticalVelocity.y < 0) verticalVelocity.y = -1;
  verticalVelocity.y += gravity * dt;
}

void PlayerMovement::PhysicsTick(float fixedDt) {
  const Player* p = Player::player;
  CharacterController* cc = p ? p->charControl.get() : nullptr;
  if (!cc) return;
  const float len = glm::length(moveDirection);
  const Vec3 d = len > 0.00001f ? moveDirection / len : Vec3(0);
  cc->Move((d * moveSpeed + verticalVelocity) * fixedDt);
}

}  // namespace jm
