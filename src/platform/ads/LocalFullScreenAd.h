#pragma once
// One shown house ad that covers the screen, for the local interstitial and
// rewarded ads: opened, impression and paid events, the countdown (a rewarded
// ad pays only once it has run out; an interstitial's close button comes after a
// short wait), the close button, and the test mode's faults.
#include <functional>
#include <optional>
#include <string>

#include "platform/ads/AdCallQueue.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/HouseAdArt.h"
#include "platform/core/Object.h"

namespace jm::platform {

class LocalAdService;

class LocalFullScreenAd {
 public:
  LocalFullScreenAd(FullScreenAd& owner, LocalAdService& service, HouseAd ad, std::string response);
  ~LocalFullScreenAd();

  bool CanShow() const { return !shown_ && !destroyed_; }
  // onReward empty: an interstitial.
  void Show(std::function<void(const AdReward&)> onReward);
  void Destroy();
  const std::string& response() const { return response_; }

 private:
  void Open();
  void Tick(int secondsLeft);
  void Reward();
  void Close();
  void RemoveArt();

  FullScreenAd& owner_;
  LocalAdService& service_;
  HouseAd ad_;
  std::string response_;
  std::function<void(const AdReward&)> onReward_;
  HouseAdArt::FullScreen art_;
  Ref<SceneObject> root_;
  bool shown_ = false, closed_ = false, destroyed_ = false;
  AdCallQueue calls_;
};

class LocalInterstitialAd final : public InterstitialAd {
 public:
  LocalInterstitialAd(LocalAdService& service, HouseAd ad, std::string response)
      : play_(*this, service, std::move(ad), std::move(response)) {}
  bool CanShowAd() const override { return play_.CanShow(); }
  void Show() override { play_.Show({}); }
  void Destroy() override { play_.Destroy(); }
  std::optional<std::string> GetResponseInfo() const override { return play_.response(); }

 private:
  LocalFullScreenAd play_;
};

class LocalRewardedAd final : public RewardedAd {
 public:
  LocalRewardedAd(LocalAdService& service, HouseAd ad, std::string response)
      : play_(*this, service, std::move(ad), std::move(response)) {}
  bool CanShowAd() const override { return play_.CanShow(); }
  void Show(std::function<void(const AdReward&)> onReward) override { play_.Show(std::move(onReward)); }
  void Destroy() override { play_.Destroy(); }
  std::optional<std::string> GetResponseInfo() const override { return play_.response(); }

 private:
  LocalFullScreenAd play_;
};

}  // namespace jm::platform
