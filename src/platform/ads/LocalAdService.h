#pragma once
// The offline ad service: serves the game's own house ads (HouseAd, drawn by
// HouseAdArt) with the shape of a phone's ad service. Its test mode decides how
// loads and shows go (AdTestMode); every answer comes on the main loop after a
// fixed real-time wait, so a run with a fixed step is the same every time.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/ads/AdCallQueue.h"
#include "platform/ads/AdService.h"
#include "platform/ads/HouseAd.h"

namespace jm::platform {

struct LocalAdConfig {
  AdTestMode mode = AdTestMode::Fill;
  std::vector<HouseAd> ads;           // empty: one built-in ad
  double loadSeconds = 0.5;           // until a load answers
  double slowLoadSeconds = 3.0;       // the same in the "slow" mode
  int rewardSeconds = 5;              // a rewarded ad's countdown
  double interstitialCloseSeconds = 2;  // until an interstitial can be closed
  double earlyCloseSeconds = 1.5;     // "closedearly": the viewer leaves this soon
};

class LocalAdService final : public AdService {
 public:
  explicit LocalAdService(LocalAdConfig config = {});

  const LocalAdConfig& config() const { return config_; }
  AdTestMode mode() const { return config_.mode; }

  void Initialize(std::function<void()> onDone) override;
  bool ServesAds() const override { return true; }
  std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                               AdPosition position) override;
  void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                        LoadCallback<InterstitialAd> onLoaded) override;
  void LoadRewarded(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> onLoaded) override;

  // What a load answers in this mode: nothing (an ad will follow) or the error.
  std::optional<AdError> LoadOutcome() const;
  // Seconds until a load answers; negative when it never does ("lost").
  double LoadSeconds() const;
  // The next ad of the set, in turn.
  const HouseAd& NextAd();

 private:
  template <typename Ad>
  void Load(const std::string& adUnitId, LoadCallback<Ad> onLoaded);

  LocalAdConfig config_;
  std::size_t next_ = 0;
  AdCallQueue calls_;
};

}  // namespace jm::platform
