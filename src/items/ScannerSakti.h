#pragma once
// The spirit scanner: raised to the inspection pose it shows the player's
// scanner view over the screen; lowered, thrown or put away, the view goes.
#include "items/ItemRaise.h"

namespace jm {

class ScannerSakti : public platform::CloneableComponent<ScannerSakti, ItemRaise> {
 public:
  ScannerSakti() = default;

 protected:
  void OnPoseReached(bool raised) override {
    if (raised) ShowMask(true);
  }
  void OnPutAway() override { ShowMask(false); }
};

}  // namespace jm
