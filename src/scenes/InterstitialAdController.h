#pragma once
// Interstitial ads: loaded on demand and shown as soon as loaded. The close
// action runs once, when a shown ad is closed; an ad that could not load or
// open runs nothing, so a gift tied to it is not paid for an ad nobody saw.
// One instance, kept across scene loads.
#include <functional>
#include <memory>

#include "platform/ads/FullScreenAd.h"
#include "scenes/FullScreenAdController.h"

namespace jm {

class InterstitialAdController : public FullScreenAdController<platform::InterstitialAd> {
 public:
  static InterstitialAdController* instance;

  std::unique_ptr<platform::InterstitialAd> _interstitialAd;

  InterstitialAdController() : FullScreenAdController(_interstitialAd, "interstitial", "Interstitial") {}

  void ShowAd(std::function<void()> closeAction = {});

  void OnCreate() override;
  void OnDestroyed() override;

 protected:
  void RegisterEventHandlers(platform::InterstitialAd& ad) override;

 private:
  void Loaded(bool ok);
  void Ended(bool seen);

  std::function<void()> closeAction_;
  bool ended_ = false;
};

}  // namespace jm
