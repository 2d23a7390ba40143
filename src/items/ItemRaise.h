#pragma once
// A tool used by raising it to the inspection pose (the sway and bob of the
// hand stop meanwhile) and lowered by using it again; put away or thrown, it
// drops out of the pose at once. Each tool says what happens at either end.
#include "items/ItemPickUpUse.h"

namespace jm {

class ItemRaise : public ItemPickUpUse {
 public:
  platform::Fresh<platform::RoutineId> lerpTransform;

  void Use() override;
  void GantiTas() override;
  void Throw() override;
  void ScannerUsed(bool used);

 protected:
  ItemRaise() = default;
  ItemRaise(const ItemRaise&) = default;

  // The motion has ended in the raised (`raised`) or the lowered pose.
  virtual void OnPoseReached(bool raised) = 0;
  // Put away or thrown while raised: the tool's view goes.
  virtual void OnPutAway() = 0;
  static void ShowMask(bool show);
  static void EnableSwayBob(bool enable);

 private:
  platform::Routine AnimInteract(bool enable);
};

}  // namespace jm
