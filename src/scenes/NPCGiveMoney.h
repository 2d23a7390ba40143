#pragma once
// The gift visitor: money for watching an ad, booked as the night's bonus.
#include <cstdint>

#include "scenes/NPCRewardAd.h"

namespace jm {

class NPCGiveMoney : public NPCRewardAd {
 public:
  std::int32_t giveMoneyAmount = 40000;

  void OnReward() override;
  std::pair<std::string, std::string> ChangeKeteranganValue() override;
};

}  // namespace jm
