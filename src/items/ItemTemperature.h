#pragma once
// The thermometer: a measuring tool that reads the visitor's temperature.
#include "items/ItemMeasure.h"

namespace jm {

class ItemTemperature : public ItemMeasure {
 public:
  ItemTemperature() = default;
  ItemTemperature(const ItemTemperature& o)
      : ItemMeasure(o), minModifier(o.minModifier), maxModifier(o.maxModifier) {}
  std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ItemTemperature>(*this); }

  platform::Ref<platform::Text> textTemperature;
  float minModifier = -0.3f;
  float maxModifier = 0.3f;

 protected:
  platform::Ref<platform::Text>& Reading() override { return textTemperature; }
  void ShowReading(const NpcController& npc) override;
};

}  // namespace jm
