#pragma once
// The flashlight: a plain holdable item whose beam follows the view while it
// is carried, whatever the pose of the flashlight in the hand.
#include "items/ItemPickUp.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace jm {

class FlashlightAdjust;

class ItemSenter : public platform::CloneableComponent<ItemSenter, ItemPickUp> {
 public:
  ItemSenter() = default;

  // Found on the torch's own parts as it starts.
  platform::Fresh<platform::Ref<FlashlightAdjust>> senterLight;
  platform::Fresh<platform::RoutineId> rotateTheLight;
  platform::Fresh<platform::Vec3> lightPos;

  void OnFirstFrame() override;
  void PickUp() override;
  void Throw() override;
  // The beam stays on the world's layer in the hand: it lights the scene, not the overlay.
  void OnHoldChanged(bool held) override;

 private:
  platform::Routine RotateTheLight();
};

}  // namespace jm
