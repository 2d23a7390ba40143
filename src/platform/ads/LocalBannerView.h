#pragma once
// The local service's banner: a house-ad strip on the "BANNER" canvas, on
// screen while it is shown and holds a loaded ad.
#include "platform/ads/AdCallQueue.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/HouseAdArt.h"
#include "platform/core/Object.h"

namespace jm::platform {

class LocalAdService;

class LocalBannerView final : public BannerView {
 public:
  LocalBannerView(LocalAdService& service, std::string adUnitId, AdSize size, AdPosition position);
  ~LocalBannerView() override;

  void LoadAd(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;
  std::optional<std::string> GetResponseInfo() const override { return response_; }

  // True while the strip is on screen.
  bool visible() const;
  SceneObject* strip() const;

 private:
  void Answer();
  void UpdateVisible();

  LocalAdService& service_;
  std::string adUnitId_;
  HouseAdArt::Banner art_;
  Ref<SceneObject> root_;
  std::optional<std::string> response_;
  bool shown_ = false, loaded_ = false, impressionDue_ = false, destroyed_ = false;
  AdCallQueue calls_;
};

}  // namespace jm::platform
