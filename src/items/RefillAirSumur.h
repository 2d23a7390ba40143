#pragma once
// The well in the back yard: it keeps the holy-water stock. Anything that
// falls into its volume splashes; a bottle that falls in is filled up, but
// only when the well holds all it misses.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class ParticleSystem;
class Text;
class Collider;
}  // namespace jm::platform

namespace jm {

class RefillAirSumur : public platform::Component {
 public:
  platform::Ref<platform::ParticleSystem> splashVFX;
  platform::Ref<platform::Text> textSisaAirSumur;
  std::int32_t maxAirSumur = 20;  // capacity; designer-set
  std::int32_t currentAirSumur = 0;

  void OnVolumeEnter(platform::Collider& other) override;
  void SetWater(std::int32_t amount);
  void RefillWater();
  std::string TextSisaAirnya() const;
};

}  // namespace jm
