#pragma once
// Dims the flashlight's beam as the surface in front of the view comes
// closer, so a wall at arm's length is not a white blot. Runs whether the
// flashlight is carried or lying in the house.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Light;
}

namespace jm {

class FlashlightAdjust : public platform::CloneableComponent<FlashlightAdjust> {
 public:
  static constexpr float kLowEnd = -7.0f;

  FlashlightAdjust() = default;

  float updateInterval = 0.05f;
  // Read from the copy's own light as it is created.
  platform::Fresh<platform::Ref<platform::Light>> flashlight;
  platform::Fresh<float> maxDistance = 0;
  platform::Fresh<float> maxIntensity = 0;

  void OnCreate() override;
  void AdjustFlashlightIntensity();
  // The eased value; it may sink below 0 near a wall, the light itself stops at dark.
  float intensity() const { return intensity_; }

 private:
  void Repeat();
  platform::Fresh<float> intensity_ = 0;
};

}  // namespace jm
