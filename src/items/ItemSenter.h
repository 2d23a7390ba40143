#pragma once
// The flashlight: a plain holdable item whose beam follows the view while it
// is carried, whatever the pose of the flashlight in the hand.
#include "items/ItemPickUp.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace jm {

class FlashlightAdjust;

class ItemSenter : public ItemPickUp {
 public:
  ItemSenter() = default;
  ItemSenter(const ItemSenter& o) : ItemPickUp(o) {}
  std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ItemSenter>(*this); }

  platform::Ref<FlashlightAdjust> senterLight;
  platform::RoutineId rotateTheLight;
  platform::Vec3 lightPos{0, 0, 0};

  void OnFirstFrame() override;
  void PickUp() override;
  void Throw() override;
  // The beam stays on the world's layer in the hand: it lights the scene, not the overlay.
  void OnHoldChanged(bool held) override;

 private:
  platform::Routine RotateTheLight();
};

}  // namespace jm
