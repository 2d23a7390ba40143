#pragma once
// Bobs the camera's holder up and down while the player walks on the ground,
// with one footstep per bob, and eases it back to rest otherwise.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Signal.h"

namespace jm {

class HeadBobController : public platform::Component {
 public:
  bool enableHeadBob = true;
  float moveSpeedThreshold = 2;
  float amplitude = 0.035f;
  float frequency = 10;
  platform::Vec3 startPos{0, 0, 0};
  float previousBobValue = 0;
  bool canPlayFootstep = true;

  // Raised once per bob; the sound of the step is the audio's business.
  platform::Signal<> onFootstep;

  void OnCreate() override;
  void Tick(float dt) override;
  void CheckMotion();
  platform::Vec3 FootStepMotion(float speedFactor) const;
};

}  // namespace jm
