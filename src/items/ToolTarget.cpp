/*
 * Casts one ray per call and turns its hit into a visitor, by tag first and then by a search up
 * the parents, as the collider may sit on a child of the controller's object.
 */
#include "items/ToolTarget.h"

#include "items/ItemHolder.h"
#include "npc/NpcController.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "shift/Helper.h"

namespace jm {

NpcController* ToolTarget::NpcUnderCrosshair(ItemHolder& player) {
  const platform::Camera* cam = player.mainCam.get();
  if (!cam || !Helper::PerformRaycast(*cam, player.hit, player.raycastRange, player.itemLayer)) return nullptr;
  // Read only after a successful cast, so an earlier call's collider is not taken for a fresh one.
  const platform::Collider* c = player.hit.collider.get();
  if (!c || !c->object().CompareTag("Npc")) return nullptr;
  return c->object().GetComponentInParent<NpcController>();
}

}  // namespace jm
