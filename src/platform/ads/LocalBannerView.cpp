/*
 * Puts a house ad on a strip that the constructor builds in the persistent scene. LoadAd queues
 * Answer, which dresses the strip and marks it loaded, while Show and Hide set a flag.
 * UpdateVisible then derives the strip's state from the flags, so loading and showing can come in
 * either order.
 */
#include "platform/ads/LocalBannerView.h"

#include "platform/ads/LocalAdService.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace jm::platform {

LocalBannerView::LocalBannerView(LocalAdService& service, std::string adUnitId, AdSize size, AdPosition position)
    : service_(service), adUnitId_(std::move(adUnitId)) {
  art_ = HouseAdArt::BuildBanner(Engine::Current().persistentScene(), size, position);
  root_ = art_.root;
  art_.strip->GetComponent<Button>()->onClick.Add([this] { OnAdClicked.Raise(); });
}

LocalBannerView::~LocalBannerView() { Destroy(); }

void LocalBannerView::LoadAd(const AdRequest&) {
  if (destroyed_) return;
  const double wait = service_.LoadSeconds();
  if (wait >= 0) calls_.Post(wait, [this] { Answer(); });
}

void LocalBannerView::Answer() {
  // A failed load leaves loaded_ and the strip alone, so an ad from an earlier load stays up.
  if (auto error = service_.LoadOutcome()) {
    OnBannerAdLoadFailed.Raise(*error);
    return;
  }
  const HouseAd& ad = service_.NextAd();
  HouseAdArt::Dress(art_, ad);
  response_ = "{ service: local house ads, unit: " + adUnitId_ + ", ad: " + ad.id + " }";
  // Each successful load owes one impression, which UpdateVisible records when the strip is first
  // visible; hiding and showing again adds none.
  loaded_ = impressionDue_ = true;
  OnBannerAdLoaded.Raise();
  UpdateVisible();
}

void LocalBannerView::Show() {
  shown_ = true;
  UpdateVisible();
}

void LocalBannerView::Hide() {
  shown_ = false;
  UpdateVisible();
}

void LocalBannerView::UpdateVisible() {
  SceneObject* root = root_.get();
  if (!root || destroyed_) return;
  root->SetActive(visible());
  if (!visible() || !impressionDue_) return;
  impressionDue_ = false;
  OnAdImpressionRecorded.Raise();
  OnAdPaid.Raise(AdValue{0, "IDR"});  // house ads earn nothing
}

bool LocalBannerView::visible() const { return shown_ && loaded_ && !destroyed_; }

SceneObject* LocalBannerView::strip() const { return root_ ? art_.strip : nullptr; }

void LocalBannerView::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // Queued answers capture this, so they must not outlive the view.
  calls_.CancelAll();
  if (SceneObject* root = root_.get()) root->scene().Destroy(*root);
  root_.reset();
}

}  // namespace jm::platform
