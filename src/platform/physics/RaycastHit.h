#pragma once
// What a ray cast or sweep found. It holds handles, so a hit kept across
// frames (the player's crosshair target) goes empty when what it hit is destroyed.
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace jm::platform {

class Collider;
class SceneObject;

struct RaycastHit {
  Ref<Collider> collider;
  Ref<SceneObject> object;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
};

}  // namespace jm::platform
