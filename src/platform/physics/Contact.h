#pragma once
// A touch that began between two solid colliders during a physics step, as seen
// from the object receiving OnContact.
#include "platform/core/Math.h"

namespace jm::platform {

class Collider;

struct Contact {
  Collider* collider = nullptr;  // the receiver's own collider
  Collider* other = nullptr;     // the collider it touched
  Vec3 point{0, 0, 0};           // world point of the deepest contact
  Vec3 normal{0, 1, 0};          // world normal pointing from other towards the receiver
  Vec3 relativeVelocity{0, 0, 0};  // receiver's velocity minus other's, just before the step
  float impactSpeed() const { return glm::length(relativeVelocity); }
};

}  // namespace jm::platform
