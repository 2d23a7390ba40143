#pragma once
// What the items see of the one who holds them: the hand and the item in it,
// the view they aim along with its range, masks and last hit, the throw's
// force, the scanner's mask over the view, and the few things a held item asks
// of the hand's owner. The player is the one holder (player/Player); the items
// reach it through `holder` and never name the player's own classes.
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/RaycastHit.h"

namespace jm::platform {
class Camera;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class ItemPickUp;

class ItemHolder : public platform::Component {
 public:
  // The selected bag slot as an item sees it: the parent it hangs under while
  // held and how many items the slot holds.
  struct Slot {
    platform::SceneObject* parent = nullptr;
    std::int32_t stacks = 0;
  };

  // The scene's holder while it lives (the player claims it on creation).
  static ItemHolder* holder;

  platform::Ref<platform::SceneObject> holdPos;
  platform::Ref<platform::SceneObject> scannerMask;
  float throwForce = 500;
  float raycastRange = 3;
  std::uint32_t npcLayer = 0;
  std::uint32_t itemLayer = 0;
  platform::Ref<ItemPickUp> holdItem;
  platform::Ref<platform::Camera> mainCam;
  platform::RaycastHit hit;
  bool aimItemPU = false;

  // The selected slot, or none before the bag has built its slots.
  virtual std::optional<Slot> SelectedItemSlot() const = 0;
  // A raised tool holds the hand still (false) and lets it sway again (true).
  virtual void EnableSwayBob(bool enable) = 0;
  // The held item left the hand by itself (a key moving into its lock): the
  // hand is empty, the slot counts it out and the view goes back to not holding.
  virtual void ReleaseHeld() = 0;

  // A ray along a camera's view axis (the throw's aim, the interaction ray).
  static std::optional<platform::RaycastHit> ViewRay(const platform::Camera& cam, float range, std::uint32_t mask);

 protected:
  // Called by the holder's OnCreate and OnDestroyed.
  void ClaimHolder();
  void ReleaseHolder();
};

}  // namespace jm
