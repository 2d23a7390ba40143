/*
 * Fills the reward panel and pays for a watched ad. ShowOffer picks one of three texts and shows
 * the button for an open offer alone. GiveReward passes the request to AdGift, whose callback
 * reaches OnReward, where the payment is made.
 */
#include "scenes/PanelRewardAd.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/AdGift.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"
#include "ui/CanvasManager.h"

namespace jm {

using namespace jm::platform;

void PanelRewardAd::OnFirstFrame() {
  // The sum is written into the text once; OnReward reads amountReward again, so a later change
  // would alter the payment but not the offer.
  offer_ = "Kamu bisa dapat uang <color=#00FF00>Rp " + Helper::TurnToIDRValue(amountReward) +
           "</color> dengan gratis, tapi kamu harus menonton iklan dulu ya.";
  ShowOffer();
}

void PanelRewardAd::OnActivated() {
  if (!offer_.empty()) ShowOffer();
}

bool PanelRewardAd::GiftAvailable() const { return paidDay != AdGift::Tonight(); }

void PanelRewardAd::ShowOffer() {
  const bool ads = AdGift::AdsServed();
  const bool open = ads && GiftAvailable();
  if (Text* t = textKeterangan.get()) t->text = !ads ? kNoAd : open ? offer_ : kGivenTonight;
  if (Button* b = buttonTontonIklan.get()) b->object().SetActive(open);
}

void PanelRewardAd::GiveReward() {
  if (!GiftAvailable()) return;
  Ref<PanelRewardAd> self(this);
  AdGift::Watch(rewardedAd, [self] {
    if (PanelRewardAd* panel = self.get()) panel->OnReward();
  });
}

void PanelRewardAd::OnReward() {
  GameManager* gm = GameManager::Instance;
  // Tested again after the ad: two ads started on one night still pay once.
  if (!gm || !GiftAvailable()) return;
  paidDay = AdGift::Tonight();
  ShowOffer();
  AdGift::Pay(*gm, amountReward);
  if (CanvasManager* canvas = gm->canvasManager.get()) canvas->SetPanelRewardAd(false);
}

}  // namespace jm
