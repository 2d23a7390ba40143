#pragma once
// The spirit scanner: raised to the inspection pose it shows the player's
// scanner view over the screen; lowered, thrown or put away, the view goes.
#include "items/ItemRaise.h"

namespace jm {

class ScannerSakti : public ItemRaise {
 public:
  ScannerSakti() = default;
  ScannerSakti(const ScannerSakti& o) : ItemRaise(o) {}
  std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ScannerSakti>(*this); }

 protected:
  void OnPoseReached(bool raised) override {
    if (raised) ShowMask(true);
  }
  void OnPutAway() override { ShowMask(false); }
};

}  // namespace jm
