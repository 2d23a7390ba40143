#pragma once
// How the physics world is set up.
#include "platform/core/Math.h"

namespace jm::platform {

struct PhysicsSettings {
  Vec3 gravity{0, -9.81f, 0};
  bool allowSleep = true;        // false keeps every dynamic body awake
  bool dumpOnSceneLoad = false;  // debug: log every collider after each scene load
  bool wholeWorldStep = false;   // debug: step every body, asleep or not, as the physics library alone does
};

}  // namespace jm::platform
