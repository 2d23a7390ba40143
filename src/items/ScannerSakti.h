#pragma once
// The spirit scanner: raised to the inspection pose it shows the player's
// scanner view over the screen; lowered, thrown or put away, the view goes.
#include "items/ItemPickUpUse.h"

namespace jm {

class ScannerSakti : public ItemPickUpUse {
 public:
  ScannerSakti() = default;
  ScannerSakti(const ScannerSakti& o) : ItemPickUpUse(o) {}
  std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ScannerSakti>(*this); }

  platform::RoutineId lerpTransform;

  void Use() override;
  void GantiTas() override;
  void Throw() override;
  void ScannerUsed(bool used);

 private:
  platform::Routine AnimInteract(bool enable);
  static void ShowMask(bool show);
};

}  // namespace jm
