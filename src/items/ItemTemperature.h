#pragma once
// The thermometer: a measuring tool that reads the visitor's temperature.
#include "items/ItemMeasure.h"

namespace jm {

class ItemTemperature : public platform::CloneableComponent<ItemTemperature, ItemMeasure> {
 public:
  ItemTemperature() = default;

  platform::Fresh<platform::Ref<platform::Text>> textTemperature;  // found on the item's display
  float minModifier = -0.3f;
  float maxModifier = 0.3f;

 protected:
  platform::Ref<platform::Text>& Reading() override { return textTemperature; }
  void ShowReading(const NpcController& npc) override;
};

}  // namespace jm
