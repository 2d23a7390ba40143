/*
 * Eases a light's intensity towards a target set by how far the view ray gets. OnCreate takes the
 * light's own range and intensity as limits and starts Repeat, which schedules itself again after
 * each adjustment. The rays go through CastViewRay, whose static result is shared by the
 * instances.
 */
#include "items/FlashlightAdjust.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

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

namespace {
// Every flashlight in the house looks along the same view: one ray a frame
// serves them all (thousands lying about would each cast it otherwise).
struct ViewRay {
  // No real frame count matches this start value, so the first call casts.
  std::uint64_t frame = ~0ull;
  const Physics* physics = nullptr;
  std::size_t colliders = 0;
  Vec3 origin{0}, direction{0};
  float maxDistance = -1;
  std::optional<RaycastHit> hit;
};

std::optional<RaycastHit> CastViewRay(const Physics& physics, const Vec3& origin, const Vec3& direction,
                                      float maxDistance) {
  static ViewRay last;
  // The collider count is part of the key, so adding or removing a collider within a frame forces
  // a fresh cast.
  const bool same = last.frame == Time::frameCount() && last.physics == &physics &&
                    last.colliders == physics.colliderCount() && last.origin == origin &&
                    last.direction == direction && last.maxDistance == maxDistance;
  if (!same) last = {Time::frameCount(), &physics, physics.colliderCount(), origin, direction, maxDistance,
                     physics.Raycast(origin, direction, maxDistance)};
  return last.hit;
}
}  // namespace

void FlashlightAdjust::AdjustFlashlightIntensity() {
  Light* light = flashlight.get();
  const Camera* cam = Camera::Main();
  const Physics* physics = Physics::Find();
  if (!light) return;
  // Only looks: a run whose frames nobody sees casts no ray for it.
  if (const Renderer* r = Renderer::Current(); r && !r->framesSeen()) return;
  std::optional<RaycastHit> hit;
  // A positive maxDistance is also what keeps the division below valid.
  if (cam && physics && maxDistance > 0)
    hit = CastViewRay(*physics, cam->transform().position(), cam->transform().forward(), maxDistance);
  if (!hit) {
    intensity_ = maxIntensity;
  } else {
    // With maxDistance 20 and maxIntensity 13, a hit at 5 gives s = 0.5 and a target of -7 + 20 *
    // 0.5 = 3; a hit at 20 gives the full 13.
    const float s = std::min(std::sqrt(hit->distance / maxDistance), 1.0f);
    const float target = kLowEnd + (maxIntensity - kLowEnd) * s;
    // The clamp stops a long frame from overshooting: 0.2 seconds would give a factor of 2, but 1
    // lands exactly on the target.
    const float k = std::clamp(10.0f * Time::deltaTime(), 0.0f, 1.0f);
    intensity_ += (target - intensity_) * k;
  }
  light->intensity = std::max(0.0f, intensity());
}

}  // namespace jm
