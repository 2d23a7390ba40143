#include "items/Item.h"

#include "items/Interactor.h"
#include "player/Player.h"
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
  player = Player::player;
}

void Item::OnActivated() {
  Interactor* i = interactor.get();
  if (!i || subscription_ != 0) return;
  subscription_ = i->OnCallInteract.Add([this] { Interacted(); });
}

void Item::OnDeactivated() {
  if (Interactor* i = interactor.get(); i && subscription_ != 0) i->OnCallInteract.Remove(subscription_);
  subscription_ = 0;
}

void Item::SetOutline(bool on) const {
  if (Outline* o = outline.get(); o && o->enabled() != on) o->SetEnabled(on);
}

}  // namespace jm
