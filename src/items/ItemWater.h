#pragma once
// The holy-water bottle: each use squeezes its trigger, sprays one unit toward
// the crosshair and makes what is hit react: a possessed visitor or a ghost is
// hurt, anyone else is angered, the pig demon's candle goes out. It is filled
// again by dropping it into the well.
#include <cstdint>

#include "items/ItemPickUpUse.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Text;
class ParticleSystem;
class MeshRenderer;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class ItemWater : public platform::CloneableComponent<ItemWater, ItemPickUpUse> {
 public:
  static constexpr const char* kCapacityPath = "Label/Capacity";
  static constexpr const char* kSprayPath = "Nozzle/Spray";
  static constexpr const char* kHandlePath = "Handle";
  static constexpr float kSqueezeTime = 0.25f;

  ItemWater() = default;

  // Found on the bottle's own parts as it is created.
  platform::Fresh<platform::Ref<platform::Text>> textCapacity;
  platform::Fresh<platform::Ref<platform::ParticleSystem>> effectSpray;  // its parent is the nozzle mount
  platform::Fresh<platform::Ref<platform::MeshRenderer>> handleBotol;    // blend shape 0 is the squeeze
  std::int32_t currentCapacity = 0;  // filled up as it is created
  std::int32_t maxCapacity = 5;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDeactivated() override;
  // The display is seen only in the hand: world text draws over walls.
  void OnHoldChanged(bool held) override;
  void Use() override;
  void GantiTas() override;
  void Throw() override;
  void ScannerUsed();
  void SetTextCapacity();
  // Sprays done, for the log and for tests.
  int sprays() const { return sprays_; }

 private:
  platform::Routine Squeeze();
  platform::Routine Firing(float from, float to, float durasi);
  platform::Routine CheckRaycast();
  void AimNozzle();
  const platform::SceneObject* SprayTarget() const;
  void SetHandle(float weight);
  void StopSqueeze();
  platform::Fresh<platform::RoutineId> squeeze_;
  platform::Fresh<int> sprays_ = 0;
};

}  // namespace jm
