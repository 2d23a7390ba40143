#pragma once
// Moves and turns the held item's holder: it lags behind the look (sway),
// bobs with walking, leans into sideways walking and settles smoothly.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace jm {

class SwayAndBobController : public platform::Component {
 public:
  bool sway = true;
  bool swayRotation = true;
  bool bobOffset = true;
  bool bobSway = true;
  platform::Vec2 walkInput{0, 0};
  platform::Vec2 lookInput{0, 0};
  float step = 0.01f;
  float maxStepDistance = 0.06f;
  platform::Vec3 swayPos{0, 0, 0};
  float rotationStep = 4;
  float maxRotationStep = 5;
  platform::Vec3 swayEulerRot{0, 0, 0};
  float speedCurve = 0;
  platform::Vec3 travelLimit{0.025f, 0.025f, 0.025f};
  platform::Vec3 bobLimit{0.01f, 0.01f, 0.01f};
  platform::Vec3 bobPos{0, 0, 0};
  platform::Vec3 multiplier{2, 2, 2};
  platform::Vec3 bobEulerRotation{0, 0, 0};
  const float smooth = 10;
  const float smoothRot = 12;

  float curveSin() const;
  float curveCos() const;

  void Tick(float dt) override;
  void EnableSwayBob(bool enable);

  void GetInput();
  void Sway();
  void SwayRotation();
  void BobOffset(float dt);
  void BobRotation();
  void CompositePositionRotation(float dt);
};

}  // namespace jm
