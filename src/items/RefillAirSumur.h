#pragma once
// The well in the back yard: it keeps the holy-water stock. Anything that
// falls into its volume splashes; a bottle that falls in is filled up, but
// only when the well holds all it misses.
#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "shift/WaterStock.h"

namespace jm::platform {
class ParticleSystem;
class Text;
class Collider;
}  // namespace jm::platform

namespace jm {

class RefillAirSumur : public WaterStock {
 public:
  platform::Ref<platform::ParticleSystem> splashVFX;
  platform::Ref<platform::Text> textSisaAirSumur;

  void OnVolumeEnter(platform::Collider& other) override;
  void SetWater(std::int32_t amount) override;
  void RefillWater();
  std::string TextSisaAirnya() const;
};

}  // namespace jm
