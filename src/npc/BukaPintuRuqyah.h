#pragma once
// The ruqyah room's door: a trigger volume at the doorway that swings the door
// leaf open or shut each time a visitor enters or leaves it (it toggles; it
// does not count visitors).
#include "npc/AxisVector3.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace jm::platform {
class SceneObject;
class Collider;
}  // namespace jm::platform

namespace jm {

class BukaPintuRuqyah : public platform::CloneableComponent<BukaPintuRuqyah> {
 public:
  platform::Ref<platform::SceneObject> pintunya;  // the door leaf
  float rotateDuration = 1;
  float targetAngle = 90;
  AxisVector3 axisnya = AxisVector3::y;
  bool isOpened = false;
  platform::Quat originalRotation{1, 0, 0, 0};

  void OnFirstFrame() override;
  void OnVolumeEnter(platform::Collider& other) override;
  void OnVolumeExit(platform::Collider& other) override;
  void BukaPintu();
};

}  // namespace jm
