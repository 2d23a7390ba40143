/*
 * Runs a single showing of a house ad and raises its events on the owner that holds it. Show leads
 * to Open, which builds the art and queues the opening events; after that, timers on calls_ drive
 * the countdown, and a button press or a timer leads to Close. The reward callback selects the
 * path: with one the ad counts down to a payout, without one it holds back its close button. The
 * three state flags only go from false to true, so an instance cannot be shown again.
 */
#include "platform/ads/LocalFullScreenAd.h"

#include <fmt/format.h>

#include "platform/ads/LocalAdService.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace jm::platform {

LocalFullScreenAd::LocalFullScreenAd(FullScreenAd& owner, LocalAdService& service, HouseAd ad, std::string response)
    : owner_(owner), service_(service), ad_(std::move(ad)), response_(std::move(response)) {}

LocalFullScreenAd::~LocalFullScreenAd() { Destroy(); }

void LocalFullScreenAd::Show(std::function<void(const AdReward&)> onReward) {
  if (!CanShow()) return;
  // Set before the ShowError branch, so a show that fails also uses up the ad.
  shown_ = true;
  onReward_ = std::move(onReward);
  if (service_.mode() == AdTestMode::ShowError) {
    calls_.Post(0, [this] { owner_.OnAdFullScreenContentFailed.Raise(AdError{1, "The house ad could not be shown."}); });
    return;
  }
  Open();
}

void LocalFullScreenAd::Open() {
  art_ = HouseAdArt::BuildFullScreen(Engine::Current().persistentScene(), ad_);
  root_ = art_.root;
  art_.close->onClick.Add([this] { Close(); });
  art_.body->onClick.Add([this] { owner_.OnAdClicked.Raise(); });
  calls_.Post(0, [this] {
    owner_.OnAdFullScreenContentOpened.Raise();
    owner_.OnAdImpressionRecorded.Raise();
    owner_.OnAdPaid.Raise(AdValue{0, "IDR"});  // house ads earn nothing
  });
  const LocalAdConfig& c = service_.config();
  if (onReward_) {
    // With 5 seconds the text reads 5 at once, then 4, 3, 2, 1 at one-second steps, and the reward
    // comes when the count reaches 0.
    Tick(c.rewardSeconds);
  } else {
    art_.close->object().SetActive(false);
    art_.countdown->text = fmt::format("Bisa ditutup dalam {} detik", c.interstitialCloseSeconds);
    calls_.Post(c.interstitialCloseSeconds, [this] {
      art_.close->object().SetActive(true);
      art_.countdown->text = "";
    });
  }
  if (service_.mode() == AdTestMode::ClosedEarly) calls_.Post(c.earlyCloseSeconds, [this] { Close(); });
}

// One second of a rewarded ad's countdown; the close button works all along,
// but only an ad watched to the end pays.
void LocalFullScreenAd::Tick(int secondsLeft) {
  // Close leaves the queue running, so a tick posted earlier can arrive after RemoveArt has
  // cleared the countdown pointer.
  if (closed_) return;
  if (secondsLeft > 0) {
    art_.countdown->text = fmt::format("Hadiah dalam {} detik", secondsLeft);
    calls_.Post(1, [this, secondsLeft] { Tick(secondsLeft - 1); });
    return;
  }
  art_.countdown->text = "Hadiah didapat. Tekan Tutup untuk kembali.";
  Reward();
  if (service_.mode() == AdTestMode::DoubleReward) calls_.Post(0, [this] { Reward(); });
}

void LocalFullScreenAd::Reward() {
  if (onReward_) onReward_(AdReward{1, "Uang"});
}

void LocalFullScreenAd::Close() {
  if (closed_ || destroyed_) return;
  // Set first, so a second press or a late timer returns above.
  closed_ = true;
  RemoveArt();
  if (service_.mode() == AdTestMode::DoubleReward) {
    // A faulty backend: the close arrives twice and a reward after it.
    calls_.Post(0, [this] {
      owner_.OnAdFullScreenContentClosed.Raise();
      Reward();
    });
  }
  owner_.OnAdFullScreenContentClosed.Raise();
}

void LocalFullScreenAd::RemoveArt() {
  if (SceneObject* root = root_.get()) root->scene().Destroy(*root);
  root_.reset();
  // The countdown and button pointers belong to the canvas just destroyed, so they are cleared
  // with it.
  art_ = {};
}

void LocalFullScreenAd::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  calls_.CancelAll();
  RemoveArt();
}

}  // namespace jm::platform
