/*
 * Runs the night's events as a cycle: SetRandomEvent draws a time, HandleGameTimeChanged compares
 * it with the clock, and PlayRandomEvent starts the ritual or the pig. The outcome comes back
 * through a Finish or Failed method, which books it through Settle, stops the event and draws the
 * next time. StopAllEvent breaks the cycle until SetRandomEvent runs again. The clock is followed
 * from activation to deactivation, while the arm and stop signals are bound at creation.
 */
#include "events/EventManager.h"

#include <cmath>
#include <string>

#include "events/EventBabiNgepet.h"
#include "events/EventPesugihan.h"
#include "npc/GraveManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "settings/AudioManager.h"
#include "settings/ScareIntensity.h"
#include "shift/CoreManager.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"
#include "shift/TimeManager.h"
#include "ui/PanelWarning.h"

namespace jm {

using namespace jm::platform;

bool EventManager::devKeys = false;

namespace {
void Notice(const std::string& text) {
  if (CoreManager* core = CoreManager::Instance) core->ShowNotif(text, EventManager::kNoticeSeconds);
}
void Sound(const char* name) {
  if (AudioManager* audio = AudioManager::instance) audio->PlaySFX(name, false);
}
GameManager* Game() { return GameManager::Instance; }
}  // namespace

void EventManager::OnActivated() {
  // The check keeps a single clock connection if activation comes twice with no deactivation
  // between.
  if (!clock_.connected()) clock_ = Listen(TimeManager::OnGameTimeChanged, [this](float t) { HandleGameTimeChanged(t); });
}

void EventManager::OnDeactivated() { clock_.Disconnect(); }

void EventManager::OnCreate() {
  arm_ = Listen(GameManager::onArmEvents, [this](const GameManager& gm) {
    // The signal is shared by the whole class, so the handler acts only when the sending game
    // manager names this event manager.
    if (gm.eventManager.get() == this) SetRandomEvent();
  });
  stop_ = Listen(GameManager::onStopEvents, [this](const GameManager& gm) {
    if (gm.eventManager.get() == this) StopAllEvent();
  });
}

void EventManager::OnFirstFrame() {
  ScareIntensity::Apply(ScareIntensity::Read());
  if (PanelWarning* board = panelWarning.get()) board->SpawnItemWarning(listEventData);
  else Log::Warning("EventManager: no warning board to list the night events on");
}

void EventManager::Tick(float /*dt*/) {
  if (!devKeys) return;
  const Input* input = Input::Current();
  // This skips the schedule and leaves the armed time untouched, so the planned event can still
  // fire later.
  if (input && input->IsKeyDown(Key::O)) PlayRandomEvent();
}

void EventManager::HandleGameTimeChanged(float currentTime) {
  if (!isEventArmed) return;
  // The time is in hours with a fraction: 21.5 gives hour 21 and minute 30.
  const int hour = static_cast<int>(std::floor(currentTime));
  if (hour != hourEvent) return;
  const int minute = static_cast<int>(std::floor((currentTime - static_cast<float>(hour)) * 60.0f));
  // The flag stops a second call within the same minute from starting another event.
  if (minute != minuteEvent || hasTriggeredEvent) return;
  Log::Info("Night event fires at {:02}:{:02}", hourEvent, minuteEvent);
  PlayRandomEvent();
  hasTriggeredEvent = true;
}

void EventManager::SetRandomEvent() {
  GameManager* gm = Game();
  const TimeManager* clock = gm ? gm->timeManager.get() : nullptr;
  Random& rng = Random::Shared();
  // The upper bound is excluded: from 20 on the clock the hour is 20 to 23, and before that, or
  // with no clock, 0 to 4.
  hourEvent = clock && clock->timer >= 20 ? rng.Range(20, 24) : rng.Range(0, 5);
  minuteEvent = rng.Range(0, 60);
  hasTriggeredEvent = false;
  isEventArmed = true;
  ++armedCount;
  Log::Info("Night event armed for {:02}:{:02}", hourEvent, minuteEvent);
}

void EventManager::PlayRandomEvent() {
  // Taking the draw even on days that ignore it advances the shared generator by the same amount
  // on each call. A 1 means the ritual, a 0 the pig once its first day has come.
  const int draw = Random::Shared().Range(0, 2);  // always drawn
  const GameManager* gm = Game();
  if (draw == 1 || !gm || gm->day < kFirstBabiDay) ShowPesugihanAnomaly();
  else ShowBabiAnomaly();
}

void EventManager::ShowPesugihanAnomaly() {
  GameManager* gm = Game();
  GraveManager* graves = gm ? gm->graveManager.get() : nullptr;
  SceneObject* grave = graves ? graves->GetRandomGrave() : nullptr;
  EventPesugihan* ritual = eventPesugihan.get();
  // Both parts are checked before the notice, so the player is not told of a ritual that cannot
  // start.
  if (!grave || !ritual) {
    Log::Warning("Ritual Pesugihan does not start: {}", grave ? "there is no ritual in the scene" : "no grave to hold it at");
    return;
  }
  Notice(kNoticePesugihan);
  ritual->object().SetActive(true);
  const SceneObject* parent = grave->parent();
  float yaw = parent ? parent->transform().eulerAngles().y : 0.0f;
  // Brings negative angles down to -360 into the range from 0 to 360 before the comparison. A yaw
  // of -90 becomes 270 and puts the ritual at x - 1, while 90 puts it at x + 1.
  yaw = std::fmod(yaw + 360.0f, 360.0f);
  const Vec3 at = grave->transform().position();
  const Vec3 place{yaw < 120 ? at.x + 1 : at.x - 1, 0.25f, at.z};
  ritual->transform().SetPosition(place);
  // The figure kneels facing the grave it works on.
  const Vec3 mound = parent ? parent->transform().position() - place : Vec3(0, 0, 1);
  // With x as the first argument the angle is measured from the +z axis: a mound straight along +x
  // gives 90 degrees. Without a parent the vector (0, 0, 1) gives 0.
  ritual->transform().SetEulerAngles({0, glm::degrees(std::atan2(mound.x, mound.z)), 0});
  Log::Info("Ritual Pesugihan starts at '{}'", grave->parent() ? grave->parent()->name() : grave->name());
  ritual->StartAnomaly();
}

void EventManager::ShowBabiAnomaly() {
  GameManager* gm = Game();
  GraveManager* graves = gm ? gm->graveManager.get() : nullptr;
  SceneObject* grave = graves ? graves->GetRandomGrave() : nullptr;
  EventBabiNgepet* babi = eventBabi.get();
  // As with the ritual, a missing grave or pig ends the attempt with a warning before any notice
  // is shown.
  if (!grave || !babi) {
    Log::Warning("Babi Ngepet does not start: {}", grave ? "there is no pig demon in the scene" : "no grave to come from");
    return;
  }
  Notice(kNoticeBabi);
  Log::Info("Babi Ngepet starts at '{}'", grave->parent() ? grave->parent()->name() : grave->name());
  babi->StartEvent(*grave);
}

// Handles only the sound, the notice and the money; stopping the event and arming the next one is
// left to the caller. The callers pass running as "pointer set and isActive", so a true result
// also means that their event pointer is not null.
bool EventManager::Settle(std::size_t index, bool running, Outcome outcome, const char* sound, const char* name) {
  if (!running) {
    Log::Warning("{} while its event is not running: nothing is booked", name);
    return false;
  }
  const EventData& data = EventData::At(listEventData, index);
  Sound(sound);
  GameManager* gm = Game();
  if (outcome == Outcome::Reward) {
    const std::string amount = Helper::TurnToIDRValue(data.reward);
    Notice(index == EventData::kPesugihan
               ? "<color=green>Ritual Berhasil Digagalkan!</color>, Mendapat Rp" + amount
               : "<color=green>Kamu berhasil mengusir babi ngepet!</color>, Mendapat Rp" + amount);
    // The notice is shown even without a game manager; only the booking is skipped.
    if (gm) gm->AddIncome(2, data.reward);
  } else {
    const std::string amount = Helper::TurnToIDRValue(data.penalty);
    Notice(index == EventData::kPesugihan
               ? "Pesugihan Telah Selesai Dilakukan! Denda <color=red>-Rp" + amount + "</color>"
               : "Uangmu diambil babi ngepet!, Berkurang <color=red>-Rp" + amount + "</color>");
    if (gm) gm->AddCost(2, data.penalty);
  }
  Log::Info("{}: {} {}", name, outcome == Outcome::Reward ? "reward" : "penalty",
            outcome == Outcome::Reward ? data.reward : data.penalty);
  return true;
}

void EventManager::EventPesugihanFinish() {
  EventPesugihan* ritual = eventPesugihan.get();
  if (!Settle(EventData::kPesugihan, ritual && ritual->isActive, Outcome::Reward, "Event Pesugihan",
              "EventPesugihanFinish"))
    return;
  // StopEvent clears isActive, so a second report of the same ritual is turned away by Settle. It
  // must therefore come after Settle, which needs the flag still set.
  ritual->StopEvent();
  // Arming again here lets another event follow in the same night, at a newly drawn time.
  SetRandomEvent();
}

void EventManager::EventPesugihanFailed() {
  EventPesugihan* ritual = eventPesugihan.get();
  if (!Settle(EventData::kPesugihan, ritual && ritual->isActive, Outcome::Penalty, "Event Pesugihan",
              "EventPesugihanFailed"))
    return;
  ritual->StopEvent();
  // A lost ritual leads to a new draw just as a won one does.
  SetRandomEvent();
}

void EventManager::EventBabiFinish() {
  EventBabiNgepet* babi = eventBabi.get();
  // The same order as for the ritual: Settle sees the pig still active, and only then does
  // StopEvent clear the flag.
  if (!Settle(EventData::kBabi, babi && babi->isActive, Outcome::Reward, "Candle", "EventBabiFinish")) return;
  babi->StopEvent();
  SetRandomEvent();
}

void EventManager::EventBabiFailed() {
  EventBabiNgepet* babi = eventBabi.get();
  // ObjectBabi::Tick calls this when the pig arrives, so the stop below deactivates the pig's
  // event while that tick is still running.
  if (!Settle(EventData::kBabi, babi && babi->isActive, Outcome::Penalty, "Babi Attack", "EventBabiFailed")) return;
  babi->StopEvent();
  SetRandomEvent();
}

void EventManager::StopAllEvent() {
  if (EventPesugihan* ritual = eventPesugihan.get()) ritual->StopEvent();
  if (EventBabiNgepet* babi = eventBabi.get()) babi->StopEvent();
  // Clearing this flag is enough to silence the clock handler, which tests it first. The drawn
  // time and the trigger flag stay as they are until SetRandomEvent replaces them.
  isEventArmed = false;
}

}  // namespace jm
