/*
 * Runs a figure's nightly offer: it writes the text, opens and closes the panel and hands the ad
 * request to AdGift. A watched ad leads from GiveReward to the derived OnReward, which must call
 * TakeTonightsGift before it pays. paidDay against AdGift::Tonight() tells whether the gift is
 * open, and ShowOffer puts that state into the text and the button.
 */
#include "scenes/NPCRewardAd.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/AdGift.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"
#include "ui/PanelAnimation.h"

namespace jm {

using namespace jm::platform;

void NPCRewardAd::OnFirstFrame() {
  NPC::OnFirstFrame();
  if (!AdGift::AdsServed()) {
    Log::Info("{}: no ads in this run; the gift figure stays away", object().name());
    object().SetActive(false);
    return;
  }
  // The text is built with the placeholder keys and filled in before ShowOffer copies it to the
  // panel; for NPCGiveMoney, "#Type" becomes "Uang".
  keterangan = "Kamu bisa dapat <color=#00FF00>" + typeKey + "</color> ini sebanyak <color=#00FF00>" + valueKey +
               "</color> dengan gratis, tapi kamu harus menonton iklan dulu ya.";
  ChangeKeterangan(keterangan);
  ShowOffer();
}

void NPCRewardAd::ChangeKeterangan(std::string& text) {
  const auto [what, howMuch] = ChangeKeteranganValue();
  for (const auto& [key, value] : {std::pair{&typeKey, &what}, std::pair{&valueKey, &howMuch}}) {
    // An empty key would match at every position, and the loop below would never end.
    if (key->empty()) continue;
    // The search goes on behind the inserted value, so a value containing its own key is not
    // expanded again: in "a #Key" a five-character value goes in at 2 and the next search starts
    // at 7.
    for (std::size_t at = text.find(*key); at != std::string::npos; at = text.find(*key, at + value->size()))
      text.replace(at, key->size(), *value);
  }
}

// After a gift on day 3 paidDay is 3, so the offer stays shut until Tonight() returns another
// number.
bool NPCRewardAd::GiftAvailable() const { return paidDay != AdGift::Tonight(); }

void NPCRewardAd::ShowOffer() {
  shownDay_ = AdGift::Tonight();
  const bool open = GiftAvailable();
  if (Text* t = keteranganText.get()) t->text = open ? keterangan : kGivenTonight;
  if (Button* b = buttonTontonIklan.get()) b->object().SetActive(open);
}

void NPCRewardAd::Tick(float /*dt*/) {
  if (shownDay_ != AdGift::Tonight()) ShowOffer();
}

void NPCRewardAd::OpenPanel() {
  ShowOffer();
  Image* panel = animatedPanel.get();
  SceneObject* bg = animatedBG.get();
  if (!panel || !bg) return;
  if (PanelAnimation* anim = panel->object().GetComponentInParent<PanelAnimation>()) {
    anim->OpenPanel();  // the same fade and grow, and it frees the pointer
    return;
  }
  Helper::AnimateAlphaAndScale(*panel, 0, 0.95f, *bg, Vec3(1), 0.25f);
}

void NPCRewardAd::ClosePanel() {
  Image* panel = animatedPanel.get();
  SceneObject* bg = animatedBG.get();
  if (!panel || !bg) return;
  if (PanelAnimation* anim = panel->object().GetComponentInParent<PanelAnimation>()) {
    anim->ClosePanel();
    return;
  }
  Helper::AnimateAlphaAndScale(*panel, 0.95f, 0, *bg, Vec3(0), 0.25f);
}

void NPCRewardAd::GiveReward() {
  if (!GiftAvailable()) return;
  // The figure may be gone when the ad ends, and then nothing is paid. paidDay is not set here, so
  // an ad that fails leaves the gift open.
  Ref<NPCRewardAd> self(this);
  AdGift::Watch(rewardedAd, [self] {
    if (NPCRewardAd* gift = self.get()) gift->OnReward();
  });
}

bool NPCRewardAd::TakeTonightsGift() {
  if (!GiftAvailable()) return false;
  // Marked before the caller pays, so a second reward on the same night gets false.
  paidDay = AdGift::Tonight();
  ShowOffer();
  return true;
}

}  // namespace jm
