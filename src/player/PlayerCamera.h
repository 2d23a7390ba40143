#pragma once
// The first-person view: turns the camera by the look delta (yaw and pitch)
// and the player's facing with it (yaw only). Follows the finger or mouse in
// pixels, so the same drag turns the same angle at any frame rate.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "settings/SettingsTarget.h"

namespace jm::platform {
class SceneObject;
}

namespace jm {

class PlayerCamera : public platform::Component, public SettingsTarget {
 public:
  static constexpr float kMinPitch = -65;  // looking up
  static constexpr float kMaxPitch = 60;   // looking down

  platform::Ref<platform::SceneObject> cameraHolder;
  float sensitivity = 0.25f;
  bool invertY = false;  // the player's setting: moving up looks down
  void ApplyInvertY(bool invert) override { invertY = invert; }
  float movementThreshold = 1;  // pixels: a finger's drag no longer than this is ignored
  float rotationX = 0;
  float rotationY = 0;

  void OnActivated() override;
  void OnDeactivated() override;
  // Starts at the designer-set yaw and pitch.
  void OnFirstFrame() override { Apply(); }
  void Tick(float dt) override;
  void SetManualRotation(float x, float y);
  void SetSensitivity(float value) { sensitivity = value; }

 private:
  void Apply();
  platform::Connection sensitivityChanged_;
};

}  // namespace jm
