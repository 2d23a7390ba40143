#pragma once
// The ad service: banner, interstitial and rewarded ads, each loaded by an ad
// unit id (a setting of the build) and an empty request. Every callback and
// event runs on the main loop, through the engine's scheduler, so a run with a
// fixed step sees the same events on the same frames.
//
// Backends: LocalAdService serves the game's own house ads (offline, with test
// modes); NullAdService fills nothing, for builds and runs with ads off. A
// phone build adds a third backend that wraps the phone ad network backend
// behind this same interface and is chosen in app/Backends.cpp; nothing above
// this header changes for it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/core/Service.h"

namespace jm::platform {

class AdService : public Service {
 public:
  // A load is answered exactly once, with an ad or an error (a backend may fail
  // to answer at all: callers keep their own time-out).
  template <typename Ad>
  using LoadCallback = std::function<void(std::unique_ptr<Ad> ad, std::optional<AdError> error)>;

  // The ad service registered on the running engine, if any.
  static AdService* Find();

  // Starts the service; onDone runs once it is ready (ads may load before).
  virtual void Initialize(std::function<void()> onDone) = 0;
  // Events always come on the main loop here; the switch is kept for backends
  // that deliver on their own threads and must be told.
  void SetEventsOnMainThread(bool on) { eventsOnMainThread_ = on; }
  bool eventsOnMainThread() const { return eventsOnMainThread_; }
  // False when no ad can ever fill (ads are off).
  virtual bool ServesAds() const = 0;

  virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                LoadCallback<InterstitialAd> onLoaded) = 0;
  virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                            LoadCallback<RewardedAd> onLoaded) = 0;

 private:
  bool eventsOnMainThread_ = true;
};

}  // namespace jm::platform
