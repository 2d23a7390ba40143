#pragma once
// A holdable item: picked up into the selected bag slot, carried at its held
// pose under the slot's parent, stacked with items of its own definition and
// thrown along the line of sight. Items that leave the play area come back
// above the player.
#include <memory>
#include <optional>
#include <string>

#include "items/Item.h"
#include "items/ItemPickUpSO.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "shift/NamedItem.h"

namespace jm {

class ItemPickUp : public platform::CloneableComponent<ItemPickUp, Item>, public NamedItem {
 public:
  ItemPickUp() = default;

  // Immutable and shared by the template and all its copies.
  std::shared_ptr<const ItemPickUpSO> itemPUSO;
  std::string namaSFXOnCollision;
  platform::Vec3 offsetPos{0, 0, 0};
  platform::Vec3 offsetRot{0, 0, 0};

  // Quiet for the first second in the world: whatever the house or a loaded
  // game puts down lands without a sound.
  static constexpr double kArrivalQuiet = 1.0;
  void OnCreate() override;
  void Interacted() override;
  virtual void PickUp();
  virtual void Throw();
  void IsItemHolded(bool enable);
  // After the item enters or leaves the hand (tools show their displays only in the hand).
  virtual void OnHoldChanged(bool /*held*/) {}
  platform::Vec3 GetDefaultPosition() const { return offsetPos; }
  platform::Quat GetDefaultRotation() const;
  platform::Vec3 GetDirectionRaycast() const;
  // What the crosshair is on (within aim range), else a point ahead of the view.
  static std::optional<platform::Vec3> CrosshairPoint();
  void ResetPosToPlayer();
  bool SameDefinition(const ItemPickUp& other) const;
  const std::string& ListedName() const override;
  platform::SceneObject& ItemObject() const override { return object(); }

  void OnVolumeEnter(platform::Collider& other) override;
  void OnVolumeExit(platform::Collider& other) override;
  // Every touch that begins plays the impact sound: "Bonk" on the player,
  // else the item's own sound or "Impact Stone" (none while it settles).
  void OnContact(const platform::Contact& contact) override;
  // An item just put into the world comes to rest for `seconds` of game time
  // without impact sounds (a loaded game lays out the whole bag at once).
  void SettleQuietly(double seconds);
  bool settling() const;
  std::string ImpactSound(const platform::SceneObject& other) const;

 private:
  platform::Routine SetActiveHoldObjek();
  platform::Fresh<double> quietUntil_ = -1;
};

}  // namespace jm
