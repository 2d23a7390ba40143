#include "content/WallLabel.h"

#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace jm {

using namespace jm::platform;

namespace {
bool Visible(const Transform& label, bool twoSided, float maxDistance) {
  const Camera* cam = Camera::Main();
  if (!cam) return true;
  const Vec3 eye = cam->transform().position();
  const Vec3 to = label.position() - eye;
  const float dist = glm::length(to);
  if (dist > maxDistance) return false;
  // The canvas reads correctly from the side its forward axis points away from.
  if (!twoSided && glm::dot(to, label.forward()) <= 0) return false;
  const Physics* physics = Physics::Find();
  if (!physics || dist < 0.1f) return true;
  static const std::uint32_t mask = Layers::kDefaultRaycastMask & ~(1u << Layers::NameToLayer("Player"));
  return !physics->Raycast(eye, to / dist, dist - 0.06f, mask);
}
}  // namespace

void WallLabel::LateTick(float /*dt*/) {
  // Only looks: a run whose frames nobody sees casts no rays for it.
  if (const Renderer* r = Renderer::Current(); r && !r->framesSeen()) return;
  Canvas* canvas = object().GetComponent<Canvas>();
  if (!canvas) return;
  const bool show = Visible(transform(), twoSided, maxDistance);
  if (canvas->enabled() != show) canvas->SetEnabled(show);
}

}  // namespace jm
