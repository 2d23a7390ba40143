#pragma once
// A loaded interstitial or rewarded ad. It can be shown once; while it shows it
// covers the screen, and it reports opened, impression, paid and clicked, then
// closed, or failed to open. Events arrive on the main loop; none arrive after
// the ad object is destroyed. A handler must not destroy the ad inside its own
// event; destroy it later (the next load does).
#include <functional>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/core/Signal.h"

namespace jm::platform {

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;

  // True until the ad has been shown (an ad shows once).
  virtual bool CanShowAd() const = 0;
  // Removes the ad (and its content, if it is on screen) without a close event.
  virtual void Destroy() = 0;
  virtual std::optional<std::string> GetResponseInfo() const = 0;

  Signal<const AdValue&> OnAdPaid;
  Signal<> OnAdImpressionRecorded;
  Signal<> OnAdClicked;
  Signal<> OnAdFullScreenContentOpened;
  Signal<> OnAdFullScreenContentClosed;
  Signal<const AdError&> OnAdFullScreenContentFailed;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  // onReward runs when the viewer has earned the reward.
  virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
};

}  // namespace jm::platform
