/*
 * Stores on the player what a hit collider belongs to, including null when it has no interactor.
 */
#include "player/LookTarget.h"

#include "items/Interactor.h"
#include "items/Item.h"
#include "player/Player.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace jm {

using namespace jm::platform;

void LookTarget::Aim(Player& player, Collider& collider) {
  Interactor* interactor = collider.object().GetComponentInParent<Interactor>();
  Item* item = interactor ? interactor->object().GetComponent<Item>() : nullptr;
  // Read before the new item overwrites it below; looking on at the same item leaves its outline
  // alone.
  Item* previous = player.raycastedItem.get();
  if (previous && previous != item) previous->SetOutline(false);
  player.raycastedInteractor = interactor;
  player.raycastedItem = item;
}

}  // namespace jm
