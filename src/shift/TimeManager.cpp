/*
 * Runs the night's clock as a routine that waits timeStep, advances the hour by gameTimeStep,
 * tells the listeners and checks for the warnings near hourEnd. StartTime stops a running loop and
 * withdraws a pending faint before it resets the state, so it may be called again. The third
 * warning schedules the faint, which CancelFaint can withdraw until it fires.
 */
#include "shift/TimeManager.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "shift/CoreManager.h"
#include "shift/GameManager.h"

namespace jm {

using namespace jm::platform;

Signal<float> TimeManager::OnGameTimeChanged;
Signal<float> TimeManager::onClockShown;

namespace {

void Notify(const char* text) {
  if (CoreManager* core = CoreManager::Instance) core->ShowNotif(text, TimeManager::kWarningSeconds);
  else Log::Info("Notice: {}", text);  // no notice box in this scene; the request is still on record
}

void ShowTime(float timer) {
  if (GameManager::Instance) TimeManager::onClockShown.Raise(timer);
}

}  // namespace

void TimeManager::StartTime() {
  if (loop_) StopRoutine(loop_);
  CancelFaint();
  isDayEnd = false;
  notifAlertSleep1 = notifAlertSleep2 = notifAlertSleep3 = false;
  timer = static_cast<float>(hourStart);
  // No real hour is -1, so the loop's first check logs the starting hour.
  loggedHour_ = -1;
  loop_ = StartRoutine(TimeLoop());
}

Routine TimeManager::TimeLoop() {
  ShowTime(timer);
  LogHourChange();
  while (!isDayEnd) {
    co_await Wait(timeStep);
    timer = timer + gameTimeStep;
    // Wraps past midnight: 23.75 plus 0.5 becomes 0.25.
    if (timer >= 24.0f) timer = timer - 24.0f;
    OnGameTimeChanged.Raise(timer);
    ShowTime(timer);
    LogHourChange();
    HandleInternalTimeEvents(timer);
  }
  loop_ = {};
}

void TimeManager::LogHourChange() {
  const int hour = GetCurrentHour();
  if (hour == loggedHour_) return;
  loggedHour_ = hour;
  Log::Info("Clock: {:02}:00", hour);
}

void TimeManager::HandleInternalTimeEvents(float currentTime) {
  const int hour = static_cast<int>(std::floor(currentTime));
  // Normalized because the warnings may fall before midnight: an hourEnd of 1 puts this one at 23.
  // The flag is needed since the hour can match on many steps.
  if (hour == NormalizeHour(hourEnd - 2) && !notifAlertSleep1) {
    notifAlertSleep1 = true;
    Notify(kWarning1);
  } else if (hour == NormalizeHour(hourEnd - 1) && !notifAlertSleep2) {
    notifAlertSleep2 = true;
    Notify(kWarning2);
  } else if (hour == NormalizeHour(hourEnd) && !notifAlertSleep3) {
    notifAlertSleep3 = true;
    Notify(kWarning3);
    faint_ = Schedule(kFaintDelay, [this] {
      // Cleared first, so the faint no longer counts as scheduled while it is carried out.
      faint_ = {};
      PlayerPingsan();
    });
  }
}

void TimeManager::PlayerPingsan() {
  Notify(kFaint);
  if (GameManager* gm = GameManager::Instance) gm->PlayerPingsan();
}

int TimeManager::GetCurrentHour() const { return static_cast<int>(std::floor(timer)); }

// One correction is enough for -24 to 47.
int TimeManager::NormalizeHour(int hour) {
  if (hour < 0) return hour + 24;
  if (hour >= 24) return hour - 24;
  return hour;
}

void TimeManager::CancelFaint() {
  if (!faint_) return;
  CancelScheduled(faint_);
  faint_ = {};
  Log::Info("Scheduled faint withdrawn");
}

bool TimeManager::IsFaintScheduled() const { return static_cast<bool>(faint_); }

}  // namespace jm
