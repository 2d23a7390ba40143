/*
 * Carries one rewarded ad from request to payment, allowing the grant and the close to arrive in
 * either order. Loaded shows the ad, Rewarded notes the grant and ContentEnded notes the end; the
 * later of the two calls Pay. The state lives in four flags that ShowAd resets.
 */
#include "scenes/RewardedAdController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/OneInstance.h"
#include "platform/core/SceneObject.h"
#include "shift/ShowNotif.h"

namespace jm {

using namespace jm::platform;

RewardedAdController* RewardedAdController::instance = nullptr;

void RewardedAdController::OnCreate() {
  KeepEventsOnMainThread();
  if (!OneInstance::Claim(instance, *this)) return;
  if (!object().parent()) Engine::Current().KeepAcrossScenes(object());
}

void RewardedAdController::OnDestroyed() {
  // The base goes first: it ends a running show and destroys the held ad. A reward action still
  // waiting is not run.
  FullScreenAdController::OnDestroyed();
  OneInstance::Release(instance, *this);
}

void RewardedAdController::ShowAd(std::function<void()> actionOnReward) {
  if (!BeginShow()) return;
  actionOnReward_ = std::move(actionOnReward);
  // Reset before LoadAd, as the load may be answered during that call and Loaded sets ended_.
  opened_ = rewarded_ = ended_ = paid_ = false;
  LoadAd([this](bool ok) { Loaded(ok); });
}

void RewardedAdController::Loaded(bool ok) {
  if (ok && _rewardedAd && _rewardedAd->CanShowAd()) {
    Log::Info("Showing rewarded ad.");
    _rewardedAd->Show([this](const AdReward& reward) { Rewarded(reward); });
    return;
  }
  if (ShowNotif* notice = ShowNotif::instance) notice->ShowNotikasi(kNoAdNotice, 1);
  // With ended_ set and opened_ still false, Rewarded turns away a stray grant for this show.
  ended_ = true;
  EndShow();
  Log::Error("Rewarded ad is not ready yet.");
}

void RewardedAdController::Rewarded(const AdReward& reward) {
  if (rewarded_) {
    Log::Warning("Rewarded ad granted its reward again; it is paid once.");
    return;
  }
  if (ended_ && !opened_) {
    Log::Warning("Rewarded ad granted a reward for content that never opened; nothing is paid.");
    return;
  }
  rewarded_ = true;
  Log::Info("Rewarded ad granted a reward: {} {}", reward.amount, reward.type);
  // In the usual order the grant sets rewarded_ and the close then pays. In the reverse order
  // ContentEnded finds rewarded_ false and pays nothing, so the payment falls to this line.
  if (ended_) Pay();  // some backends reward after the close
}

// The ad left the screen (closed or failed to open): the game gets its time and
// sound back, then an earned reward is paid.
void RewardedAdController::ContentEnded() {
  if (ended_) return;
  ended_ = true;
  EndShow();
  if (rewarded_) Pay();
}

void RewardedAdController::Pay() {
  // Pay is called from both Rewarded and ContentEnded, and this flag holds the action to one run
  // whichever path comes first.
  if (paid_) return;
  paid_ = true;
  if (auto action = std::move(actionOnReward_)) action();
}

void RewardedAdController::RegisterEventHandlers(RewardedAd& ad) {
  ad.OnAdPaid.Add([](const AdValue& v) { Log::Info("Rewarded ad paid {} {}.", v.value, v.currencyCode); });
  ad.OnAdImpressionRecorded.Add([] { Log::Info("Rewarded ad recorded an impression."); });
  ad.OnAdClicked.Add([] { Log::Info("Rewarded ad was clicked."); });
  ad.OnAdFullScreenContentOpened.Add([this] {
    // Without this mark, a grant that arrives after the close would be refused in Rewarded.
    opened_ = true;
    Log::Info("Rewarded ad full screen content opened.");
  });
  // Closing and failing share ContentEnded, whose ended_ test ignores the second if both are
  // reported.
  ad.OnAdFullScreenContentClosed.Add([this] { ContentEnded(); });
  ad.OnAdFullScreenContentFailed.Add([this](const AdError& e) {
    Log::Error("Rewarded ad failed to open full screen content with error : {}", e.ToString());
    ContentEnded();
  });
}

}  // namespace jm
