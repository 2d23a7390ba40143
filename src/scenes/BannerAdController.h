#pragma once
// The banner: created once, reloaded at every show. One instance, kept across
// scene loads; it starts the ad service on its first frame.
#include <memory>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/core/Component.h"
#include "scenes/AdServiceLink.h"

namespace jm {

class BannerAdController : public platform::Component {
 public:
  static BannerAdController* instance;

  std::string _adUnitId;
  std::unique_ptr<platform::BannerView> _bannerView;
  // Canvas units kept free at each top corner for the money, day and clock.
  float sideClearance = 560;

  void CreateBannerView();
  void LoadAd();
  void ShowAd();
  void HideAd();
  void DestroyAd();
  void LogResponseInfo();
  void ListenToAdEvents();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  AdServiceLink service_;
};

}  // namespace jm
