/*
 * Turns down ad loads by queuing a no-fill error with zero delay, so callers take the same
 * asynchronous failure path as with a service that has no ad to give. Full-screen loads use the
 * service's queue, while each banner has its own.
 */
#include "platform/ads/NullAdService.h"

namespace jm::platform {

namespace {
class NullBannerView final : public BannerView {
 public:
  void LoadAd(const AdRequest&) override {
    // Posted on the view's own queue, so Destroy can still drop the failure before it is raised.
    calls_.Post(0, [this] { OnBannerAdLoadFailed.Raise(NullAdService::NoFill()); });
  }
  void Show() override {}
  void Hide() override {}
  void Destroy() override { calls_.CancelAll(); }
  std::optional<std::string> GetResponseInfo() const override { return std::nullopt; }

 private:
  AdCallQueue calls_;
};
}  // namespace

void NullAdService::Initialize(std::function<void()> onDone) {
  if (onDone) calls_.Post(0, std::move(onDone));
}

std::unique_ptr<BannerView> NullAdService::CreateBannerView(const std::string&, AdSize, AdPosition) {
  return std::make_unique<NullBannerView>();
}

void NullAdService::LoadInterstitial(const std::string&, const AdRequest&, LoadCallback<InterstitialAd> onLoaded) {
  calls_.Post(0, [cb = std::move(onLoaded)] { cb(nullptr, NoFill()); });
}

void NullAdService::LoadRewarded(const std::string&, const AdRequest&, LoadCallback<RewardedAd> onLoaded) {
  calls_.Post(0, [cb = std::move(onLoaded)] { cb(nullptr, NoFill()); });
}

}  // namespace jm::platform
