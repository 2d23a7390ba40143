/*
 * Keeps the static holder pointer and casts view rays for the items.
 */
#include "items/ItemHolder.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace jm {

using namespace jm::platform;

ItemHolder* ItemHolder::holder = nullptr;

void ItemHolder::ClaimHolder() { holder = this; }

void ItemHolder::ReleaseHolder() {
  // If a second holder has claimed the place before the first releases it, the first one's release
  // leaves the newcomer alone.
  if (holder == this) holder = nullptr;
}

std::optional<RaycastHit> ItemHolder::ViewRay(const Camera& cam, float range, std::uint32_t mask) {
  const Physics* physics = Physics::Find();
  if (!physics) return std::nullopt;
  const Transform& view = cam.transform();
  return physics->Raycast(view.position(), view.forward(), range, mask);
}

}  // namespace jm
