#include "items/FlashlightAdjust.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Light.h"

namespace jm {

using namespace jm::platform;

void FlashlightAdjust::OnCreate() {
  Light* light = object().GetComponent<Light>();
  flashlight = light;
  if (light) {
    maxDistance = light->range;
    maxIntensity = light->intensity;
  }
  intensity_ = maxIntensity;
  Repeat();
}

void FlashlightAdjust::Repeat() {
  AdjustFlashlightIntensity();
  Schedule(updateInterval, [this] { Repeat(); });
}

void FlashlightAdjust::AdjustFlashlightIntensity() {
  Light* light = flashlight.get();
  const Physics* physics = Physics::Find();
  if (!light) return;
  // Along the beam itself: in the hand it sits on the view and looks where the
  // player looks; lying on a table, it is the wall it points at that comes close.
  std::optional<RaycastHit> hit;
  if (physics && maxDistance > 0)
    hit = physics->Raycast(light->transform().position(), light->transform().forward(), maxDistance);
  if (!hit) {
    intensity_ = maxIntensity;
  } else {
    const float s = std::min(std::sqrt(hit->distance / maxDistance), 1.0f);
    const float target = kLowEnd + (maxIntensity - kLowEnd) * s;
    const float k = std::clamp(10.0f * Time::deltaTime(), 0.0f, 1.0f);
    intensity_ += (target - intensity_) * k;
  }
  light->intensity = std::max(0.0f, intensity());
}

}  // namespace jm
