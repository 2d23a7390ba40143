/*
 * Moves the transform on a sine while the player walks on the ground, and eases it back to
 * startPos otherwise. CheckMotion compares each new height with the last one to tell rising from
 * falling, and allows one footstep between two rises.
 */
#include "player/HeadBobController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "player/Player.h"
#include "platform/core/Transform.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"

namespace jm {

using namespace jm::platform;

void HeadBobController::OnCreate() {
  startPos = transform().localPosition();
  previousBobValue = startPos.y;
}

void HeadBobController::Tick(float /*dt*/) {
  if (enableHeadBob) CheckMotion();
}

Vec3 HeadBobController::FootStepMotion(float speedFactor) const {
  const float t = static_cast<float>(Time::time());
  return Vec3(0, amplitude * std::sin(t * frequency * speedFactor), 0);
}

void HeadBobController::CheckMotion() {
  const Player* p = Player::player;
  const CharacterController* cc = p ? p->charControl.get() : nullptr;
  Vec3 v = cc ? cc->velocity() : Vec3(0);
  v.y = 0;
  const float speed = glm::length(v);
  if (cc && speed >= moveSpeedThreshold && cc->isGrounded()) {
    // At the threshold speed the factor is 0.67, at twice that 1.34: steps quicken while the
    // height stays the same.
    const Vec3 offset = FootStepMotion(speed / moveSpeedThreshold * 0.67f);
    const float y = startPos.y + offset.y;
    // With amplitude 0.035 the step normally comes just past the peak, sinking but still over
    // 0.03325 from rest. The flag keeps the trough silent.
    if (previousBobValue > y && std::abs(y - startPos.y) > amplitude * 0.95f && canPlayFootstep) {
      canPlayFootstep = false;
      Log::Info("Footstep: Walking");
      onFootstep.Raise();
    }
    if (y > previousBobValue) canPlayFootstep = true;
    previousBobValue = y;
    transform().SetLocalPosition(Vec3(startPos.x, y, startPos.z));
    return;
  }
  const Vec3 current = transform().localPosition();
  const Vec3 gap = startPos - current;
  if (glm::dot(gap, gap) < 1e-10f) return;
  // The clamp keeps a frame longer than 0.2 s from overshooting the rest position.
  transform().SetLocalPosition(current + gap * std::clamp(5 * Time::deltaTime(), 0.0f, 1.0f));
}

}  // namespace jm
