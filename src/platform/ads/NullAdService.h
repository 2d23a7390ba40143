#pragma once
// The ad service of builds and runs with ads off: every load answers "no fill"
// in the next frame, banners never show.
#include "platform/ads/AdCallQueue.h"
#include "platform/ads/AdService.h"

namespace jm::platform {

class NullAdService final : public AdService {
 public:
  static AdError NoFill() { return {3, "No fill."}; }

  void Initialize(std::function<void()> onDone) override;
  bool ServesAds() const override { return false; }
  std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                               AdPosition position) override;
  void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                        LoadCallback<InterstitialAd> onLoaded) override;
  void LoadRewarded(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> onLoaded) override;

 private:
  AdCallQueue calls_;
};

}  // namespace jm::platform
