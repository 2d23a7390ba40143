#pragma once
// The interaction signal of an interactable object. The items on the same
// object answer it; the player's interaction states fire it.
#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace jm {

// A copy starts with no listeners (a copied signal is empty): they connect on their own enable.
class Interactor : public platform::CloneableComponent<Interactor> {
 public:

  platform::Signal<> OnCallInteract;

  void CallInteract() { OnCallInteract.Raise(); }
  // Tags the colliders "Item" so that the interaction ray recognises them.
  void OnFirstFrame() override;
  void TagColliders();
};

}  // namespace jm
