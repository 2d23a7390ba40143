#pragma once
// What the interstitial and rewarded controllers share: loading their kind of ad
// on demand (with a 10-second time-out, as a load may never be answered), the
// log lines of a load, and one show at a time behind the dimmed background with
// game time frozen and sound muted until the show ends.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Component.h"
#include "platform/core/Scheduler.h"
#include "scenes/AdServiceLink.h"
#include "scenes/FullScreenAdSession.h"

namespace jm {

template <typename Ad>
class FullScreenAdController : public platform::Component {
 public:
  static constexpr double kLoadTimeoutSeconds = 10;

  std::string _adUnitId;

  // Loads a fresh ad (destroying the one held); done(true) once one is held.
  // Exactly one answer, also when the service never answers.
  void LoadAd(std::function<void(bool)> done);
  void DestroyAd();
  void LogResponseInfo();
  // True from a show's start to its end.
  bool showing() const { return session_.running(); }

  void OnDestroyed() override;

 protected:
  // `word` is "interstitial" or "rewarded", as the log lines say it.
  FullScreenAdController(std::unique_ptr<Ad>& held, const char* word, const char* Word)
      : held_(held), word_(word), Word_(Word) {}
  virtual void RegisterEventHandlers(Ad& ad) = 0;
  void KeepEventsOnMainThread() { service_.get().SetEventsOnMainThread(true); }
  // Opens the background and freezes the game; false (logged) while another
  // full-screen ad is on.
  bool BeginShow();
  // Closes the background and gives time and sound back; once per show.
  void EndShow();

 private:
  void Answer(int serial, const std::function<void(bool)>& done, std::unique_ptr<Ad> ad,
              std::optional<platform::AdError> error);

  std::unique_ptr<Ad>& held_;
  const char* word_;
  const char* Word_;
  AdServiceLink service_;
  FullScreenAdSession session_;
  int loadSerial_ = 0;
  platform::ScheduleId timeout_;
};

}  // namespace jm
