/*
 * Answers ad loads from a rotating list of house ads held in config_. A full-screen load asks
 * LoadSeconds how long to wait, queues its answer on calls_, and when that runs asks LoadOutcome
 * whether to report an error or build an ad. Banner views follow the same steps through a
 * reference to this service, so all three ad kinds share one rotation. The service has to outlive
 * the views and ads it hands out.
 */
#include "platform/ads/LocalAdService.h"

#include "platform/ads/LocalBannerView.h"
#include "platform/ads/LocalFullScreenAd.h"
#include "platform/core/Log.h"

namespace jm::platform {

LocalAdService::LocalAdService(LocalAdConfig config) : config_(std::move(config)) {
  // NextAd takes an index modulo the list size, so an empty list would divide by zero.
  if (config_.ads.empty()) config_.ads.push_back(HouseAd::BuiltIn());
  Log::Info("Ads: local house-ad service, test mode '{}', {} house ad(s)", AdTestModeName(config_.mode),
            config_.ads.size());
}

void LocalAdService::Initialize(std::function<void()> onDone) {
  if (onDone) calls_.Post(0, std::move(onDone));
}

std::unique_ptr<BannerView> LocalAdService::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                             AdPosition position) {
  return std::make_unique<LocalBannerView>(*this, adUnitId, size, position);
}

std::optional<AdError> LocalAdService::LoadOutcome() const {
  switch (config_.mode) {
    case AdTestMode::NoFill: return AdError{3, "No fill."};
    case AdTestMode::LoadError: return AdError{0, "Internal error: the house ad could not be prepared."};
    default: return std::nullopt;
  }
}

double LocalAdService::LoadSeconds() const {
  if (config_.mode == AdTestMode::Lost) return -1;
  return config_.mode == AdTestMode::Slow ? config_.slowLoadSeconds : config_.loadSeconds;
}

// With three ads, next_ values 0, 1, 2, 3 give ads 0, 1, 2, 0. The reference points into
// config_.ads.
const HouseAd& LocalAdService::NextAd() {
  const HouseAd& ad = config_.ads[next_ % config_.ads.size()];
  ++next_;
  return ad;
}

template <typename Ad>
void LocalAdService::Load(const std::string& adUnitId, LoadCallback<Ad> onLoaded) {
  const double wait = LoadSeconds();
  if (wait < 0) return;  // "lost": the answer never comes
  // The ad is picked when the answer runs, so the rotation follows the order of answers, and
  // failed loads use up no turn.
  calls_.Post(wait, [this, adUnitId, cb = std::move(onLoaded)] {
    if (auto error = LoadOutcome()) {
      cb(nullptr, std::move(error));
      return;
    }
    const HouseAd& ad = NextAd();
    std::string response = "{ service: local house ads, unit: " + adUnitId + ", ad: " + ad.id + " }";
    using Local = std::conditional_t<std::is_same_v<Ad, RewardedAd>, LocalRewardedAd, LocalInterstitialAd>;
    cb(std::make_unique<Local>(*this, ad, std::move(response)), std::nullopt);
  });
}

void LocalAdService::LoadInterstitial(const std::string& adUnitId, const AdRequest&,
                                      LoadCallback<InterstitialAd> onLoaded) {
  Load<InterstitialAd>(adUnitId, std::move(onLoaded));
}

void LocalAdService::LoadRewarded(const std::string& adUnitId, const AdRequest&, LoadCallback<RewardedAd> onLoaded) {
  Load<RewardedAd>(adUnitId, std::move(onLoaded));
}

}  // namespace jm::platform
