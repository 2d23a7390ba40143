#pragma once
// The thermometer: raised to the inspection pose, it reads the temperature of
// the visitor under the crosshair about once a second and says whether the
// true value is within the normal bounds.
#include "items/ItemPickUpUse.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Text;
}

namespace jm {

class ItemTemperature : public ItemPickUpUse {
 public:
  static constexpr const char* kReadingPath = "Display/Reading";
  static constexpr const char* kDetailPath = "Display/Detail";

  ItemTemperature() = default;
  ItemTemperature(const ItemTemperature& o);
  std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ItemTemperature>(*this); }

  platform::Ref<platform::Text> textTemperature;
  platform::Ref<platform::Text> textDetail;
  float minModifier = -0.3f;
  float maxModifier = 0.3f;
  platform::Color colorDefault{0.85f, 0.9f, 0.85f, 1};
  platform::Color colorGreen{0.3f, 0.95f, 0.4f, 1};
  platform::Color colorRed{1.0f, 0.3f, 0.25f, 1};
  platform::RoutineId lerpTransform;

  void OnCreate() override;
  void OnFirstFrame() override;
  // The display is seen only in the hand: world text draws over walls.
  void OnHoldChanged(bool held) override;
  void Use() override;
  void GantiTas() override;
  void Throw() override;
  void ScannerUsed(bool used);
  void SetTextNotFound();
  static void SetColor(platform::Text& text, const platform::Color& color);

 private:
  platform::Routine AnimInteract(bool enable);
  platform::Routine CheckTemperature();
};

}  // namespace jm
