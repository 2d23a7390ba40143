#pragma once
// Rewarded ads: loaded on demand and shown as soon as loaded. The reward action
// runs at most once per shown ad, and only for an ad that granted its reward,
// once the ad has left the screen (so the game's time and sound are back when
// the money comes). One instance, kept across scene loads.
#include <functional>
#include <memory>

#include "platform/ads/FullScreenAd.h"
#include "scenes/FullScreenAdController.h"

namespace jm {

class RewardedAdController : public FullScreenAdController<platform::RewardedAd> {
 public:
  static RewardedAdController* instance;
  static constexpr const char* kNoAdNotice = "Tidak Ada Iklan Yang Tersedia";

  std::unique_ptr<platform::RewardedAd> _rewardedAd;

  RewardedAdController() : FullScreenAdController(_rewardedAd, "rewarded", "Rewarded") {}

  void ShowAd(std::function<void()> actionOnReward = {});

  void OnCreate() override;
  void OnDestroyed() override;

 protected:
  void RegisterEventHandlers(platform::RewardedAd& ad) override;

 private:
  void Loaded(bool ok);
  void Rewarded(const platform::AdReward& reward);
  void ContentEnded();
  void Pay();

  std::function<void()> actionOnReward_;
  bool opened_ = false, rewarded_ = false, ended_ = false, paid_ = false;
};

}  // namespace jm
