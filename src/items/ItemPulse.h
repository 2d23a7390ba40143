#pragma once
// The pulse meter: a measuring tool that reads the visitor's pulse and beats
// its display with it (or shows the flat line of no pulse).
#include <cstdint>

#include "items/ItemMeasure.h"

namespace jm::platform {
class SceneObject;
}

namespace jm {

class ItemPulse : public platform::CloneableComponent<ItemPulse, ItemMeasure> {
 public:
  static constexpr const char* kBeatPath = "Display/Beat/AdaPulse";
  static constexpr const char* kFlatPath = "Display/GaAdaPulse";

  ItemPulse() = default;

  // Found on the item's own display as it is created.
  platform::Fresh<platform::Ref<platform::Text>> textPulse;
  platform::Fresh<platform::Ref<platform::SceneObject>> adaPulse;    // shown with a pulse; its parent beats
  platform::Fresh<platform::Ref<platform::SceneObject>> gaAdaPulse;  // shown when there is no pulse
  std::int32_t minModifier = -3;
  std::int32_t maxModifier = 4;
  platform::Fresh<platform::RoutineId> detakJantung;

  void OnCreate() override;
  void SetTextNotFound() override;

 protected:
  platform::Ref<platform::Text>& Reading() override { return textPulse; }
  void ShowReading(const NpcController& npc) override;
  double EndReading() override;

 private:
  platform::Routine HeartbeatEffect(std::int32_t bpm, platform::Vec3 originalScale);
  platform::SceneObject* BeatingPart() const;
};

}  // namespace jm
