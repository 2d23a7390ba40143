#pragma once
// The clock of one night: starts at hourStart, adds gameTimeStep hours every
// timeStep seconds of game time, shows and broadcasts the time, warns the
// player three times to go to sleep and, at the end hour, schedules the faint.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Signal.h"

namespace jm {

class TimeManager : public platform::Component {
 public:
  static constexpr const char* kWarning1 = "Segeralah tidur, kamu sudah kelelahan!";
  static constexpr const char* kWarning2 = "Kamu Harus TIDUR!!! Jika tidak, kamu akan Pingsan!";
  static constexpr const char* kWarning3 = "Kamu Akan Segera Pingsan!!! cepat tidur sekarang!!!";
  static constexpr const char* kFaint = "Kamu Pingsan!!! dan harus membayar biaya berobat!";
  static constexpr float kWarningSeconds = 3.0f;
  static constexpr double kFaintDelay = 10.0;

  float timer = 0;  // hours, 0 up to 24
  float timeStep = 0.5f;
  float gameTimeStep = 0.016666668f;  // one game minute
  bool isDayEnd = false;
  std::int32_t hourStart = 20;
  std::int32_t hourEnd = 5;
  // Raised after every step with the new time.
  static platform::Signal<float> OnGameTimeChanged;
  // The clock as the board shows it (hours as a fraction), whenever it is shown.
  static platform::Signal<float> onClockShown;
  bool notifAlertSleep1 = false;
  bool notifAlertSleep2 = false;
  bool notifAlertSleep3 = false;

  // Starts a night at hourStart. A clock routine or faint left over from an
  // earlier night is stopped first, so one night never runs two clocks.
  void StartTime();
  void HandleInternalTimeEvents(float currentTime);
  void PlayerPingsan();
  int GetCurrentHour() const;
  static int NormalizeHour(int hour);

  // Withdraws a scheduled faint (the player went to sleep in time).
  void CancelFaint();
  bool IsFaintScheduled() const;

 private:
  platform::Routine TimeLoop();
  void LogHourChange();

  platform::RoutineId loop_;
  platform::ScheduleId faint_;
  int loggedHour_ = -1;
};

}  // namespace jm
