#pragma once
// The interaction signal of an interactable object. The items on the same
// object answer it; the player's interaction states fire it.
#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace jm {

class Interactor : public platform::CloneableComponent<Interactor> {
 public:
  Interactor() = default;
  // A copy starts with no listeners: they subscribe on their own enable.
  Interactor(const Interactor& o) : CloneableComponent(o) {}

  platform::Signal<> OnCallInteract;

  void CallInteract() { OnCallInteract.Raise(); }
  // Tags the colliders "Item" so that the interaction ray recognises them.
  void OnFirstFrame() override;
  void TagColliders();
};

}  // namespace jm
