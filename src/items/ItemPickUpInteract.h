#pragma once
// A key: a holdable item that a locked door takes. Put into the lock it leaves
// the hand and slides into place by itself, and stays there.
#include "items/ItemPickUp.h"
#include "platform/core/Routine.h"

namespace jm::platform {
class SceneObject;
}

namespace jm {

class ItemPickUpInteract : public platform::CloneableComponent<ItemPickUpInteract, ItemPickUp> {
 public:
  static constexpr double kInsertSeconds = 0.5;

  ItemPickUpInteract() = default;

  // Into the lock at keyPos, if the player has something in the hand.
  void UseKey(platform::SceneObject* keyPos);

 private:
  platform::Routine MoveKeyToHandle(platform::Ref<platform::SceneObject> targetPos);
  void LeaveHand();
};

}  // namespace jm
