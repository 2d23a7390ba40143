#pragma once
// What a ray cast or sweep found.
#include "platform/core/Math.h"

namespace jm::platform {

class Collider;
class SceneObject;

struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
};

}  // namespace jm::platform
