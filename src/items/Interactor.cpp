/*
 * Tags an object's own collider on the first frame or, when it has none, searches its children.
 */
#include "items/Interactor.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace jm {

using namespace jm::platform;

namespace {
void TagDescendants(SceneObject& o) {
  // Unlike in TagColliders, a match does not end the walk, so nested colliders are tagged too.
  if (o.GetComponent<Collider>()) o.SetTag("Item");
  for (const auto& child : o.children()) TagDescendants(*child);
}
}  // namespace

void Interactor::OnFirstFrame() { TagColliders(); }

void Interactor::TagColliders() {
  if (object().GetComponent<Collider>()) {
    object().SetTag("Item");
    return;
  }
  for (const auto& child : object().children()) TagDescendants(*child);
}

}  // namespace jm
