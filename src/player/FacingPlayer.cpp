#include "player/FacingPlayer.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "player/Player.h"

namespace jm {

void FacingPlayer::LateTick(float /*dt*/) {
  const Player* p = Player::player;
  const platform::Camera* cam = p && p->mainCam ? p->mainCam.get() : platform::Camera::Main();
  if (!cam) return;
  playerDirection = cam->transform().position() - transform().position();
  playerDirection.y = 0;
  // Straight below the camera there is no direction: the yaw is then 0, a defined look.
  const platform::Vec3 away = -playerDirection;
  const float yaw = glm::dot(away, away) > 1e-12f ? glm::degrees(std::atan2(away.x, away.z)) : 0.0f;
  transform().SetRotation(platform::EulerToQuat({0, yaw, 0}));
}

}  // namespace jm
