/*
 * Ties an item to its scene object: OnCreate resolves the references, then OnActivated and
 * OnDeactivated open and close the connection that carries the Interactor's signal to Interacted.
 */
#include "items/Item.h"

#include "items/Interactor.h"
#include "items/ItemHolder.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Outline.h"

namespace jm {

using namespace jm::platform;

void Item::OnCreate() {
  Interactor* own = object().GetComponent<Interactor>();
  if (!own) own = &object().AddComponent<Interactor>();
  if (!interactor || &interactor->object() != &object()) interactor = own;
  rb = object().GetComponentInParent<RigidBody>();
  outline = object().GetComponentInChildren<Outline>(true);
  if (Outline* o = outline.get()) o->SetEnabled(false);
  player = ItemHolder::holder;
}

void Item::OnActivated() {
  // The connected() test keeps a repeated activation from adding a second listener, which would
  // run Interacted twice for one signal.
  if (Interactor* i = interactor.get(); i && !interacted_.connected())
    interacted_ = Listen(i->OnCallInteract, [this] { Interacted(); });
}

void Item::OnDeactivated() { interacted_.Disconnect(); }

void Item::SetOutline(bool on) const {
  if (Outline* o = outline.get(); o && o->enabled() != on) o->SetEnabled(on);
}

}  // namespace jm
