/*
 * Runs the load and the show frame shared by the two full-screen ad controllers. A derived ShowAd
 * calls BeginShow, then LoadAd; the service's reply reaches Answer, which stores the ad in held_,
 * a reference to the derived class's own pointer, wires its events and reports through done. The
 * derived class then shows the ad and calls EndShow when it is over. loadSerial_ ties a reply and
 * a time-out to their load.
 */
#include "scenes/FullScreenAdController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scenes/AdBackgroundPanel.h"

namespace jm {

using namespace jm::platform;

template <typename Ad>
void FullScreenAdController<Ad>::LoadAd(std::function<void(bool)> done) {
  if (held_) DestroyAd();
  Log::Info("Loading {} ad.", word_);
  // Suppose this load gets serial 1. The first of reply and time-out to arrive finds 1, raises the
  // counter to 2 and calls done; the other still carries 1 and is turned away.
  const int serial = ++loadSerial_;
  Scheduler& scheduler = Engine::Current().scheduler();
  scheduler.Cancel(timeout_);
  // The time-out is set before the request, so that an answer given within the service call
  // already finds timeout_ to cancel.
  timeout_ = scheduler.Schedule(
      kLoadTimeoutSeconds,
      [this, serial, done] {
        if (serial != loadSerial_) return;
        ++loadSerial_;  // a late answer is dropped
        Log::Error("{} ad load was not answered within {} seconds.", Word_, kLoadTimeoutSeconds);
        done(false);
      },
      this, true);
  Ref<Component> self(this);
  auto answer = [self, this, serial, done](std::unique_ptr<Ad> ad, std::optional<AdError> error) {
    // The reply can come after this controller has gone, so self is tested before a member is
    // touched.
    if (!self) return;
    Answer(serial, done, std::move(ad), std::move(error));
  };
  AdService& service = service_.get();
  if constexpr (std::is_same_v<Ad, RewardedAd>)
    service.LoadRewarded(_adUnitId, AdRequest{}, std::move(answer));
  else
    service.LoadInterstitial(_adUnitId, AdRequest{}, std::move(answer));
}

template <typename Ad>
void FullScreenAdController<Ad>::Answer(int serial, const std::function<void(bool)>& done, std::unique_ptr<Ad> ad,
                                        std::optional<AdError> error) {
  if (serial != loadSerial_) {
    Log::Warning("{} ad load answered after its time-out; the answer is dropped.", Word_);
    if (ad) ad->Destroy();
    return;
  }
  ++loadSerial_;
  Engine::Current().scheduler().Cancel(timeout_);
  // An error decides the outcome before the ad is looked at, and a reply with neither fails too,
  // so done(true) is reached only with an ad in held_.
  if (error) {
    Log::Error("{} ad failed to load an ad with error : {}", Word_, error->ToString());
    done(false);
    return;
  }
  if (!ad) {
    Log::Error("Unexpected error: {} load event fired with null ad and null error.", Word_);
    done(false);
    return;
  }
  Log::Info("{} ad loaded with response : {}", Word_, ad->GetResponseInfo().value_or(""));
  held_ = std::move(ad);
  // Before the result: a show that follows at once must find the lines in place.
  RegisterEventHandlers(*held_);
  done(true);
}

template <typename Ad>
void FullScreenAdController<Ad>::DestroyAd() {
  if (!held_) return;
  Log::Info("Destroying {} ad.", word_);
  held_->Destroy();
  held_.reset();
}

template <typename Ad>
void FullScreenAdController<Ad>::LogResponseInfo() {
  if (held_)
    if (auto info = held_->GetResponseInfo()) Log::Info("{}", *info);
}

template <typename Ad>
bool FullScreenAdController<Ad>::BeginShow() {
  // This also refuses a second show by the same controller, which session_.Begin() would let pass,
  // as it returns true for a session already its own.
  if (FullScreenAdSession::AnyRunning()) {
    Log::Warning("{} ad refused: another full-screen ad is on screen.", Word_);
    return false;
  }
  session_.Begin();
  if (AdBackgroundPanel* bg = AdBackgroundPanel::instance) bg->OpenPanel();
  return true;
}

template <typename Ad>
void FullScreenAdController<Ad>::EndShow() {
  if (!session_.running()) return;
  session_.End();
  if (AdBackgroundPanel* bg = AdBackgroundPanel::instance) bg->ClosePanel();
}

template <typename Ad>
void FullScreenAdController<Ad>::OnDestroyed() {
  // Ending the show first keeps a controller destroyed in mid-show from leaving the game frozen.
  EndShow();
  if (held_) held_->Destroy();
  held_.reset();
}

// The member bodies are in this .cpp, so an ad type used elsewhere needs its instantiation here or
// linking fails.
template class FullScreenAdController<InterstitialAd>;
template class FullScreenAdController<RewardedAd>;

}  // namespace jm
