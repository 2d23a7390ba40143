#pragma once
// A holdable item: picked up into the selected bag slot, carried at its held
// pose under the slot's parent, stacked with items of its own definition and
// thrown along the line of sight. Items that leave the play area come back
// above the player.
#include <memory>
#include <string>

#include "items/Item.h"
#include "items/ItemPickUpSO.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace jm {

class ItemPickUp : public Item {
 public:
  ItemPickUp() = default;
  ItemPickUp(const ItemPickUp& o)
      : Item(o), itemPUSO(o.itemPUSO), namaSFXOnCollision(o.namaSFXOnCollision), offsetPos(o.offsetPos),
        offsetRot(o.offsetRot) {}
  std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ItemPickUp>(*this); }

  // Immutable and shared by the template and all its copies.
  std::shared_ptr<const ItemPickUpSO> itemPUSO;
  std::string namaSFXOnCollision;
  platform::Vec3 offsetPos{0, 0, 0};
  platform::Vec3 offsetRot{0, 0, 0};

  void Interacted() override;
  virtual void PickUp();
  virtual void Throw();
  void IsItemHolded(bool enable);
  platform::Vec3 GetDefaultPosition() const { return offsetPos; }
  platform::Quat GetDefaultRotation() const;
  platform::Vec3 GetDirectionRaycast() const;
  void ResetPosToPlayer();
  bool SameDefinition(const ItemPickUp& other) const;

  void OnVolumeEnter(platform::Collider& other) override;
  void OnVolumeExit(platform::Collider& other) override;

 private:
  platform::Routine SetActiveHoldObjek();
};

}  // namespace jm
