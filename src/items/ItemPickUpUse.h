#pragma once
// A usable tool: a holdable item that is raised for use and put down again.
// It puts itself down whenever a bag slot is chosen.
#include "items/ItemPickUp.h"
#include "platform/core/Signal.h"

namespace jm {

class ItemPickUpUse : public ItemPickUp {
 public:
  platform::Vec3 targetPosInteract{-0.485f, 0.035f, -0.2f};
  platform::Quat targetRotInteract{1, 0, 0, 0};
  platform::Fresh<bool> isUsing = false;

  void OnFirstFrame() override;
  void OnAppQuit() override { changeTas_.Disconnect(); }
  void Interacted() override;
  virtual void GantiTas() = 0;
  virtual void Use() = 0;

 protected:
  ItemPickUpUse() = default;
  ItemPickUpUse(const ItemPickUpUse&) = default;

 private:
  platform::Connection changeTas_;
};

}  // namespace jm
