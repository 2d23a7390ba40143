/*
 * Holds no state and looks up the shared managers on each call, coping when one is absent: the day
 * reads as 0, ads count as not served, and a watch request is dropped without running its reward.
 */
#include "scenes/AdGift.h"

#include "platform/ads/AdService.h"
#include "scenes/IklanManager.h"
#include "shift/CoreManager.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"

namespace jm {

int AdGift::Tonight() { return GameManager::Instance ? GameManager::Instance->day : 0; }

bool AdGift::AdsServed() {
  const platform::AdService* ads = platform::AdService::Find();
  return ads && ads->ServesAds();
}

void AdGift::Watch(bool rewardedAd, std::function<void()> reward) {
  IklanManager* ads = IklanManager::instance;
  if (!ads) return;
  if (rewardedAd) ads->RewardedShowAd(std::move(reward));
  else ads->InterstitialShowAd(std::move(reward));
}

void AdGift::Pay(GameManager& gm, std::int32_t amount) {
  // Only the notice depends on CoreManager; the income is booked either way.
  if (CoreManager* core = CoreManager::Instance)
    core->ShowNotif("Mendapat Uang <color=#00FF00>Rp " + Helper::TurnToIDRValue(amount) + "</color>", 1);
  gm.AddIncome(2, amount);
}

}  // namespace jm
