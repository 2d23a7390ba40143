#pragma once
// A swinging door: each interaction turns it open or shut about one axis, with
// its sound. A door with a key is locked until the player brings that key: the
// first interaction with it in the hand puts it into the lock, the next opens.
// A walker on the navigation mesh that comes to the closed door opens it, so
// the mesh may run through every doorway; a locked door shuts its doorway's
// gate on the mesh, so walkers go round as the player must.
#include "items/Item.h"
#include "npc/AxisVector3.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenService.h"

namespace jm::platform {
class NavArea;
class SceneObject;
}

namespace jm {

class ItemPickUpInteract;

class ItemInteractRotate : public Item {
 public:
  static constexpr const char* kNeedKey = "You Need A Key!";

  float rotateDuration = 1;
  float targetAngle = 90;  // the open angle on the axis, in world degrees
  AxisVector3 axisnya = AxisVector3::y;
  platform::Ref<ItemPickUpInteract> key;  // none: never locked
  platform::Ref<platform::SceneObject> keyPos;
  bool isOpened = false;
  bool isKeyAttached = false;
  platform::Quat originalRotation{1, 0, 0, 0};  // the closed rotation
  // An inner door that stands open when the night starts (still closed at build).
  bool startOpen = false;
  // The middle of the doorway, and how near a walker comes before it opens the door.
  platform::Vec3 doorway{0, 0, 0};
  float walkerReach = 1.3f;
  // The doorway's gate on the navigation mesh: open exactly while the door is not locked.
  platform::Ref<platform::NavArea> navGate;
  // While it turns, and after that while the player still stands in its way, the
  // leaf is on this layer, which the player's body passes through (-1: never).
  int passLayer = -1;

  void OnFirstFrame() override;
  void Tick(float dt) override;
  void Interacted() override;
  // Opens a shut door or shuts an open one, from where it stands, with its sound.
  void Turn();
  bool IsLocked() const;

 private:
  bool WalkerNear() const;
  void SyncGate();
  bool PlayerInTheWay() const;
  void SetPassing(bool on);
  platform::Quat OpenRotation() const;
  platform::TweenId turn_;
  bool passing_ = false;
};

}  // namespace jm
