#pragma once
// A verdict button: hands its verdict on the waiting visitor to the game, then
// calls the next visitor. It acts only on a current visitor that is waiting, so
// no visitor is judged twice and none is judged while still walking in.
#include "npc/NpcEnums.h"
#include "platform/core/Component.h"

namespace jm {

class ButtonTakeAction : public platform::CloneableComponent<ButtonTakeAction> {
 public:
  NpcAction guessNpcType = NpcAction::Quit;

  void OnFirstFrame() override;
  // The click action; true when a verdict was given.
  bool TakeAction();

 private:
  platform::Connection click_;
};

}  // namespace jm
