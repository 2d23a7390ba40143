#include "player/PlayerCamera.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "player/Player.h"
#include "platform/core/SceneObject.h"
#include "shift/GameEventManager.h"

namespace jm {

using namespace jm::platform;

void PlayerCamera::OnActivated() {
  if (GameEventManager* events = GameEventManager::instance; events && !sensitivityChanged_.connected())
    sensitivityChanged_ = Listen(events->OnSensitityChange, [this](float v) { SetSensitivity(v); });
}

void PlayerCamera::OnDeactivated() { sensitivityChanged_.Disconnect(); }

void PlayerCamera::Tick(float /*dt*/) {
  const Player* p = Player::player;
  if (!p) return;
  if (SceneObject* holder = cameraHolder.get())
    if (const SceneObject* facing = p->orientation.get()) holder->transform().SetPosition(facing->transform().position());
  // A finger's drag keeps a small dead zone against jitter; the mouse has none,
  // so slow, careful aiming (a pixel a frame) still turns the view.
  const float threshold = p->lookIsMouse ? 0.0f : movementThreshold;
  if (glm::length(p->touchDist) <= threshold) return;
  rotationY += p->touchDist.x * sensitivity;
  rotationX -= p->touchDist.y * sensitivity * (invertY ? -1.0f : 1.0f);
  rotationX = std::clamp(rotationX, kMinPitch, kMaxPitch);
  Apply();
}

void PlayerCamera::SetManualRotation(float x, float y) {
  rotationX = x;
  rotationY = y;
  Apply();
}

void PlayerCamera::Apply() {
  transform().SetEulerAngles(Vec3(rotationX, rotationY, 0));
  if (const Player* p = Player::player)
    if (SceneObject* facing = p->orientation.get()) facing->transform().SetEulerAngles(Vec3(0, rotationY, 0));
}

}  // namespace jm
