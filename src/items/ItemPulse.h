#pragma once
// The pulse meter: a measuring tool that reads the visitor's pulse and beats
// its display with it (or shows the flat line of no pulse).
#include <cstdint>

#include "items/ItemMeasure.h"

namespace jm::platform {
class SceneObject;
}

namespace jm {

class ItemPulse : public ItemMeasure {
 public:
  static constexpr const char* kBeatPath = "Display/Beat/AdaPulse";
  static constexpr const char* kFlatPath = "Display/GaAdaPulse";

  ItemPulse() = default;
  ItemPulse(const ItemPulse& o) : ItemMeasure(o), minModifier(o.minModifier), maxModifier(o.maxModifier) {}
  std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ItemPulse>(*this); }

  platform::Ref<platform::Text> textPulse;
  platform::Ref<platform::SceneObject> adaPulse;    // shown with a pulse; its parent beats
  platform::Ref<platform::SceneObject> gaAdaPulse;  // shown when there is no pulse
  std::int32_t minModifier = -3;
  std::int32_t maxModifier = 4;
  platform::RoutineId detakJantung;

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
