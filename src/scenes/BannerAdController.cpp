/*
 * Drives a single top-anchored banner view. ShowAd is the full path: it goes through LoadAd, which
 * has CreateBannerView build and wire a view if none is held, requests an ad, and then makes the
 * view visible. HideAd keeps the view for the next show, while DestroyAd drops it, so that the
 * next load builds another. The ad service is started in OnFirstFrame, by the claimed instance
 * alone.
 */
#include "scenes/BannerAdController.h"

#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/OneInstance.h"
#include "platform/core/SceneObject.h"

namespace jm {

using namespace jm::platform;

BannerAdController* BannerAdController::instance = nullptr;

void BannerAdController::OnCreate() {
  // A duplicate that fails the claim leaves here, so it is not kept across scenes, and the check
  // in OnFirstFrame stops it from starting the ad service again.
  if (!OneInstance::Claim(instance, *this)) return;
  if (!object().parent()) Engine::Current().KeepAcrossScenes(object());
}

void BannerAdController::OnFirstFrame() {
  if (instance != this) return;
  service_.get().Initialize([] {});
}

void BannerAdController::OnDestroyed() {
  if (instance == this && _bannerView) _bannerView->Destroy();
  _bannerView.reset();
  OneInstance::Release(instance, *this);
}

void BannerAdController::CreateBannerView() {
  Log::Info("Creating banner view.");
  // The old view goes first, because the assignment below would free it without its Destroy call.
  if (_bannerView) DestroyAd();
  _bannerView = service_.get().CreateBannerView(_adUnitId, AdSize::Banner(), AdPosition{AdAnchor::Top, sideClearance});
  ListenToAdEvents();
  Log::Info("Banner view created.");
}

void BannerAdController::LoadAd() {
  if (!_bannerView) CreateBannerView();
  const AdRequest request;
  Log::Info("Loading banner ad.");
  _bannerView->LoadAd(request);
}

void BannerAdController::ShowAd() {
  if (!service_.get().ServesAds()) {
    Log::Info("Ads are off: no banner.");
    return;
  }
  LoadAd();
  if (!_bannerView) return;
  Log::Info("Showing banner view.");
  _bannerView->Show();
}

void BannerAdController::HideAd() {
  if (!_bannerView) return;
  Log::Info("Hiding banner view.");
  _bannerView->Hide();
}

void BannerAdController::DestroyAd() {
  if (!_bannerView) return;
  Log::Info("Destroying banner view.");
  _bannerView->Destroy();
  _bannerView.reset();
}

void BannerAdController::LogResponseInfo() {
  if (_bannerView)
    if (auto info = _bannerView->GetResponseInfo()) Log::Info("{}", *info);
}

void BannerAdController::ListenToAdEvents() {
  BannerView& view = *_bannerView;
  // The handler captures the view itself and not _bannerView, which may hold another view or none
  // later on.
  BannerView* raw = &view;
  view.OnBannerAdLoaded.Add([raw] {
    Log::Info("Banner view loaded an ad with response : {}", raw->GetResponseInfo().value_or(""));
  });
  view.OnBannerAdLoadFailed.Add(
      [](const AdError& e) { Log::Error("Banner view failed to load an ad with error : {}", e.ToString()); });
  view.OnAdPaid.Add([](const AdValue& v) { Log::Info("Banner view paid {} {}.", v.value, v.currencyCode); });
  view.OnAdImpressionRecorded.Add([] { Log::Info("Banner view recorded an impression."); });
  view.OnAdClicked.Add([] { Log::Info("Banner view was clicked."); });
  view.OnAdFullScreenContentOpened.Add([] { Log::Info("Banner view full screen content opened."); });
  view.OnAdFullScreenContentClosed.Add([] { Log::Info("Banner view full screen content closed."); });
}

}  // namespace jm
