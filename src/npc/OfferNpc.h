#pragma once
// A figure that is no visitor: talked to, it opens its own offer (the ad
// gifts, scenes/NPCRewardAd). The player finds one under the crosshair by this.
#include "npc/NPC.h"

namespace jm {

class OfferNpc : public NPC {
 public:
  virtual void OpenPanel() = 0;
};

}  // namespace jm
