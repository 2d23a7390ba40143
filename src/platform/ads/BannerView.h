#pragma once
// A banner placement of the ad service. Created by AdService::CreateBannerView;
// every load answers with OnBannerAdLoaded or OnBannerAdLoadFailed, on the
// main loop. Show and Hide may come before the load answers: the banner is on
// screen while it is shown and holds a loaded ad.
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/core/Signal.h"

namespace jm::platform {

class BannerView {
 public:
  virtual ~BannerView() = default;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Takes the banner off the screen for good; the view answers nothing after.
  virtual void Destroy() = 0;
  // Which ad answered the last load, as text; none before a load has filled.
  virtual std::optional<std::string> GetResponseInfo() const = 0;

  Signal<> OnBannerAdLoaded;
  Signal<const AdError&> OnBannerAdLoadFailed;
  Signal<const AdValue&> OnAdPaid;
  Signal<> OnAdImpressionRecorded;
  Signal<> OnAdClicked;
  Signal<> OnAdFullScreenContentOpened;
  Signal<> OnAdFullScreenContentClosed;
};

}  // namespace jm::platform
