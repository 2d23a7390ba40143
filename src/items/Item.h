#pragma once
// Anything the player can interact with in the house: it answers the
// interaction signal of the Interactor on its own scene object.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace jm::platform {
class RigidBody;
class Outline;
}  // namespace jm::platform

namespace jm {

class Interactor;
class ItemHolder;

class Item : public platform::Component {
 public:
  // Found on the item's own objects as it is created (a copy finds its own).
  platform::Fresh<platform::Ref<Interactor>> interactor;
  platform::Fresh<platform::Ref<ItemHolder>> player;  // the one who holds items: the player
  platform::Fresh<platform::Ref<platform::RigidBody>> rb;
  platform::Fresh<platform::Ref<platform::Outline>> outline;

  void OnCreate() override;
  void OnActivated() override;
  void OnDeactivated() override;
  virtual void Interacted() = 0;

  // Switches the highlight of this object (the player's crosshair is on it).
  void SetOutline(bool on) const;

 protected:
  Item() = default;
  Item(const Item&) = default;

 private:
  platform::Connection interacted_;
};

}  // namespace jm
