#include "scenes/PanelRewardAd.h"

#include "platform/ads/AdService.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/IklanManager.h"
#include "shift/CoreManager.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"
#include "ui/CanvasManager.h"

namespace jm {

using namespace jm::platform;

namespace {
int Tonight() { return GameManager::Instance ? GameManager::Instance->day : 0; }
bool AdsServed() {
  const AdService* ads = AdService::Find();
  return ads && ads->ServesAds();
}
}  // namespace

void PanelRewardAd::OnFirstFrame() {
  offer_ = "Kamu bisa dapat uang <color=#00FF00>Rp " + Helper::TurnToIDRValue(amountReward) +
           "</color> dengan gratis, tapi kamu harus menonton iklan dulu ya.";
  ShowOffer();
}

void PanelRewardAd::OnActivated() {
  if (!offer_.empty()) ShowOffer();
}

bool PanelRewardAd::GiftAvailable() const { return paidDay != Tonight(); }

void PanelRewardAd::ShowOffer() {
  const bool ads = AdsServed();
  const bool open = ads && GiftAvailable();
  if (Text* t = textKeterangan.get()) t->text = !ads ? kNoAd : open ? offer_ : kGivenTonight;
  if (Button* b = buttonTontonIklan.get()) b->object().SetActive(open);
}

void PanelRewardAd::GiveReward() {
  IklanManager* ads = IklanManager::instance;
  if (!ads || !GiftAvailable()) return;
  Ref<PanelRewardAd> self(this);
  auto action = [self] {
    if (PanelRewardAd* panel = self.get()) panel->OnReward();
  };
  if (rewardedAd) ads->RewardedShowAd(action);
  else ads->InterstitialShowAd(action);
}

void PanelRewardAd::OnReward() {
  GameManager* gm = GameManager::Instance;
  if (!gm || !GiftAvailable()) return;
  paidDay = Tonight();
  ShowOffer();
  PayGift(*gm, amountReward);
  if (CanvasManager* canvas = gm->canvasManager.get()) canvas->SetPanelRewardAd(false);
}

void PanelRewardAd::PayGift(GameManager& gm, std::int32_t amount) {
  if (CoreManager* core = CoreManager::Instance)
    core->ShowNotif("Mendapat Uang <color=#00FF00>Rp " + Helper::TurnToIDRValue(amount) + "</color>", 1);
  gm.AddIncome(2, amount);
}

}  // namespace jm
