/*
 * Carries one interstitial from request to close. ShowAd opens the show and starts the load, and
 * Loaded puts the ad on screen or gives up. The close event, a failed opening and a failed load
 * all meet in Ended, where ended_ lets the first of them decide the outcome.
 */
#include "scenes/InterstitialAdController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/OneInstance.h"
#include "platform/core/SceneObject.h"

namespace jm {

using namespace jm::platform;

InterstitialAdController* InterstitialAdController::instance = nullptr;

void InterstitialAdController::OnCreate() {
  KeepEventsOnMainThread();
  if (!OneInstance::Claim(instance, *this)) return;
  if (!object().parent()) Engine::Current().KeepAcrossScenes(object());
}

void InterstitialAdController::OnDestroyed() {
  FullScreenAdController::OnDestroyed();
  OneInstance::Release(instance, *this);
}

void InterstitialAdController::ShowAd(std::function<void()> closeAction) {
  // A refused request returns before closeAction_ is touched, so the action of a show already
  // running survives.
  if (!BeginShow()) return;
  closeAction_ = std::move(closeAction);
  // Reset before LoadAd, since the load may be answered before that call returns.
  ended_ = false;
  LoadAd([this](bool ok) { Loaded(ok); });
}

void InterstitialAdController::Loaded(bool ok) {
  if (ok && _interstitialAd && _interstitialAd->CanShowAd()) {
    Log::Info("Showing interstitial ad.");
    // The close handler in RegisterEventHandlers merely logs; this one, added just before Show, is
    // what ends the show.
    _interstitialAd->OnAdFullScreenContentClosed.Add([this] { Ended(true); });
    _interstitialAd->Show();
    return;
  }
  Log::Error("Interstitial ad is not ready yet.");
  Ended(false);
}

// Once per show: the background closes, time and sound come back, and only an
// ad that was seen to its close runs the close action.
void InterstitialAdController::Ended(bool seen) {
  if (ended_) return;
  ended_ = true;
  EndShow();
  // Taken out of the member first, so the call below does not depend on closeAction_ being left
  // alone meanwhile; with seen false the action is dropped.
  auto action = std::move(closeAction_);
  if (seen && action) action();
}

void InterstitialAdController::RegisterEventHandlers(InterstitialAd& ad) {
  ad.OnAdPaid.Add([](const AdValue& v) { Log::Info("Interstitial ad paid {} {}.", v.value, v.currencyCode); });
  ad.OnAdImpressionRecorded.Add([] { Log::Info("Interstitial ad recorded an impression."); });
  ad.OnAdClicked.Add([] { Log::Info("Interstitial ad was clicked."); });
  ad.OnAdFullScreenContentOpened.Add([] { Log::Info("ContentOpened"); });
  ad.OnAdFullScreenContentClosed.Add([] { Log::Info("ContentClosed"); });
  ad.OnAdFullScreenContentFailed.Add([this](const AdError& e) {
    Log::Error("Interstitial ad failed to open full screen content with error : {}", e.ToString());
    Ended(false);
  });
}

}  // namespace jm
