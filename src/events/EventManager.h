#pragma once
// Arms one night event at a random hour and minute, starts it when the night
// clock reaches that minute, and settles its outcome: a reward when the player
// stops it, a penalty when it runs its course. The grave ritual is the only
// event before day 6; from then on the two are equally likely.
//
// Each outcome is settled once per started event: one that arrives while its
// event is not running (a second contact of the same throw, a candle sprayed
// with no pig about) books nothing and is logged. Nothing fires on a night that
// nothing armed, and going to sleep disarms.
#include <cstdint>
#include <vector>

#include "shift/EventData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace jm {

class EventBabiNgepet;
class EventPesugihan;
class GameManager;
class PanelWarning;

class EventManager : public platform::Component {
 public:
  static constexpr const char* kNoticePesugihan =
      "<color=red>Ada Ritual Pesugihan Di Kuburan, Ayo Lempari Batu!!!</color>";
  static constexpr const char* kNoticeBabi = "<color=red>Ada babi ngepet, cepat cari dan padamkan lilinnya!!!</color>";
  static constexpr float kNoticeSeconds = 5.0f;
  static constexpr int kFirstBabiDay = 6;
  // The O key starts an event at once only in a developer run (--dev-keys).
  static bool devKeys;

  std::int32_t hourEvent = 0;
  std::int32_t minuteEvent = 0;
  bool hasTriggeredEvent = false;
  bool isEventArmed = false;  // a time was drawn tonight and has not been stood down
  int armedCount = 0;         // times armed since the scene began
  platform::Ref<PanelWarning> panelWarning;
  std::vector<EventData> listEventData;  // [0] the grave ritual, [1] the pig demon
  platform::Ref<EventBabiNgepet> eventBabi;
  platform::Ref<EventPesugihan> eventPesugihan;

  void OnActivated() override;
  void OnDeactivated() override;
  void OnFirstFrame() override;
  void Tick(float dt) override;

  void HandleGameTimeChanged(float currentTime);
  void SetRandomEvent();
  void PlayRandomEvent();
  void ShowPesugihanAnomaly();
  void ShowBabiAnomaly();
  void EventPesugihanFinish();
  void EventPesugihanFailed();
  void EventBabiFinish();
  void EventBabiFailed();
  // Ends the night's events without booking anything and disarms the scheduler.
  void StopAllEvent();

  // Arms and stops the events for the game manager that names this one.
  void OnCreate() override;

 private:
  enum class Outcome { Reward, Penalty };
  // Books the outcome of the event `index` and arms the next; false (logged) when it is not running.
  bool Settle(std::size_t index, bool running, Outcome outcome, const char* sound, const char* name);

  platform::Connection clock_, arm_, stop_;
};

}  // namespace jm
