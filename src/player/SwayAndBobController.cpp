/*
 * Turns the player's stick and look delta into position offsets and rotations, then eases the
 * holder's local transform toward their combination. Input is read first because the later steps
 * work from walkInput and lookInput. BobOffset runs before BobRotation because it advances
 * speedCurve, the phase both of them use. A part that is switched off gives zero, so the others
 * still combine normally.
 */
#include "player/SwayAndBobController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "player/Player.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"

namespace jm {

using namespace jm::platform;

namespace {
const CharacterController* Controller() {
  const Player* p = Player::player;
  return p ? p->charControl.get() : nullptr;
}
}  // namespace

float SwayAndBobController::curveSin() const { return std::sin(speedCurve); }
float SwayAndBobController::curveCos() const { return std::cos(speedCurve); }

void SwayAndBobController::Tick(float dt) {
  GetInput();
  Sway();
  SwayRotation();
  BobOffset(dt);
  BobRotation();
  CompositePositionRotation(dt);
}

void SwayAndBobController::EnableSwayBob(bool enable) {
  sway = swayRotation = bobOffset = bobSway = enable;
  if (enable) return;
  // Snaps to rest at once instead of easing there; later ticks then aim at zero and keep it there.
  transform().SetLocalPosition(Vec3(0));
  transform().SetLocalRotation(Quat(1, 0, 0, 0));
}

void SwayAndBobController::GetInput() {
  const Player* p = Player::player;
  const Vec2 stick = p ? p->joystickValue : Vec2(0);
  const float len = glm::length(stick);
  // Only the direction of the stick counts: (0.3, 0.4) becomes (0.6, 0.8). The threshold avoids
  // dividing by a zero length.
  walkInput = len > 1e-5f ? stick / len : Vec2(0);
  lookInput = p ? p->touchDist : Vec2(0);
}

void SwayAndBobController::Sway() {
  if (!sway) {
    swayPos = Vec3(0);
    return;
  }
  // With the default values, a look delta of 3 moves the item 0.03 the opposite way, and from 6 on
  // it stays at the 0.06 limit.
  swayPos = Vec3(std::clamp(-step * lookInput.x, -maxStepDistance, maxStepDistance),
                 std::clamp(-step * lookInput.y, -maxStepDistance, maxStepDistance), 0);
}

void SwayAndBobController::SwayRotation() {
  if (!swayRotation) {
    swayEulerRot = Vec3(0);
    return;
  }
  const float a = std::clamp(-rotationStep * lookInput.y, -maxRotationStep, maxRotationStep);
  const float b = std::clamp(-rotationStep * lookInput.x, -maxRotationStep, maxRotationStep);
  swayEulerRot = Vec3(a, b, b);
}

void SwayAndBobController::BobOffset(float dt) {
  const CharacterController* cc = Controller();
  const bool grounded = cc && cc->isGrounded();
  const Vec3 velocity = cc ? cc->velocity() : Vec3(0);
  // On the ground the phase follows the distance walked, in the air it follows time, and the
  // constant keeps it moving while standing. It advances even with bobOffset off, since
  // BobRotation needs it too.
  speedCurve += dt * (grounded ? glm::length(velocity) : 1.0f) + 0.01f;
  if (!bobOffset) {
    bobPos = Vec3(0);
    return;
  }
  const float g = grounded ? 1.0f : 0.0f;
  bobPos = Vec3(curveCos() * bobLimit.x * g - walkInput.x * travelLimit.x,
                curveSin() * bobLimit.y - velocity.y * travelLimit.y, -walkInput.y * travelLimit.z);
}

void SwayAndBobController::BobRotation() {
  if (!bobSway) {
    bobEulerRotation = Vec3(0);
    return;
  }
  const bool still = glm::dot(walkInput, walkInput) < 1e-10f;
  // Standing still keeps half of the pitch swing and no yaw or roll. The doubled phase gives two
  // nods for each side-to-side swing.
  const float x = multiplier.x * std::sin(2 * speedCurve) * (still ? 0.5f : 1.0f);
  const float y = still ? 0.0f : multiplier.y * curveCos();
  const float z = still ? 0.0f : multiplier.z * curveCos() * walkInput.x;
  bobEulerRotation = Vec3(x, y, z);
}

void SwayAndBobController::CompositePositionRotation(float dt) {
  // At a dt of 0.02 the holder covers a fifth of the remaining distance; the clamp stops a long
  // frame from overshooting the target.
  const float k = std::clamp(smooth * dt, 0.0f, 1.0f);
  const Vec3 current = transform().localPosition();
  transform().SetLocalPosition(current + (swayPos + bobPos - current) * k);
  const Quat target = EulerToQuat(swayEulerRot) * EulerToQuat(bobEulerRotation);
  transform().SetLocalRotation(glm::slerp(transform().localRotation(), target, std::clamp(smoothRot * dt, 0.0f, 1.0f)));
}

}  // namespace jm
