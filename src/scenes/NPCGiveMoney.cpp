/*
 * Pays a set sum as the gift of an ad-watching visitor and supplies the words for its offer text.
 */
#include "scenes/NPCGiveMoney.h"

#include "scenes/AdGift.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"
#include "ui/CanvasManager.h"

namespace jm {

void NPCGiveMoney::OnReward() {
  GameManager* gm = GameManager::Instance;
  // The manager is tested first, so without one the gift is not marked as taken.
  if (!gm || !TakeTonightsGift()) return;
  AdGift::Pay(*gm, giveMoneyAmount);
  if (CanvasManager* canvas = gm->canvasManager.get()) canvas->SetPanelRewardAd(false);
}

std::pair<std::string, std::string> NPCGiveMoney::ChangeKeteranganValue() {
  return {"Uang", "Rp. " + Helper::TurnToIDRValue(giveMoneyAmount)};
}

}  // namespace jm
