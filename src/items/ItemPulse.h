#pragma once
// The pulse meter: raised to the inspection pose, it reads the pulse of the
// visitor under the crosshair about once a second, beats its display with it
// (or shows the flat line of no pulse) and says whether the true value is
// within the normal bounds.
#include <cstdint>

#include "items/ItemPickUpUse.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Text;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class ItemPulse : public ItemPickUpUse {
 public:
  static constexpr const char* kReadingPath = "Display/Reading";
  static constexpr const char* kDetailPath = "Display/Detail";
  static constexpr const char* kBeatPath = "Display/Beat/AdaPulse";
  static constexpr const char* kFlatPath = "Display/GaAdaPulse";

  ItemPulse() = default;
  ItemPulse(const ItemPulse& o);
  std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ItemPulse>(*this); }

  platform::Ref<platform::Text> textPulse;
  platform::Ref<platform::Text> textDetail;
  platform::Ref<platform::SceneObject> adaPulse;    // shown with a pulse; its parent beats
  platform::Ref<platform::SceneObject> gaAdaPulse;  // shown when there is no pulse
  std::int32_t minModifier = -3;
  std::int32_t maxModifier = 4;
  platform::Color colorDefault{0.85f, 0.9f, 0.85f, 1};
  platform::Color colorGreen{0.3f, 0.95f, 0.4f, 1};
  platform::Color colorRed{1.0f, 0.3f, 0.25f, 1};
  platform::RoutineId lerpTransform;
  platform::RoutineId detakJantung;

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
  platform::Routine HeartbeatEffect(std::int32_t bpm, platform::Vec3 originalScale);
  void ShowReading(std::int32_t truth);
  platform::SceneObject* BeatingPart() const;
};

}  // namespace jm
