/*
 * Opens and closes the scene's panels and keeps the money, clock and day texts current. The
 * SetPanelX methods go through SetPanelRef, which deals with a panel that is not there, and then
 * SetPanel, which drives the panel's animation. Signals from GameManager and TimeManager feed the
 * displays and lead through the night's end: the transition and the report open when the night
 * ends, and the report closes when the next day comes.
 */
#include "ui/CanvasManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "settings/AudioManager.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"
#include "shift/TimeManager.h"
#include "ui/PanelAnimation.h"
#include "ui/PanelDayTransition.h"
#include "ui/PanelOwners.h"
#include "ui/PanelResult.h"

namespace jm {

using namespace jm::platform;

PanelAnimation* CanvasManager::AnimationOf(const Ref<SceneObject>& panel) {
  SceneObject* o = panel.get();
  return o ? o->GetComponent<PanelAnimation>() : nullptr;
}

bool CanvasManager::IsOpen(const Ref<SceneObject>& panel) {
  const PanelAnimation* a = AnimationOf(panel);
  return a && a->isOpen();
}

void CanvasManager::SetPanel(SceneObject& panel, bool isActive) {
  // Activated before the animation is told to open. On closing, a panel with an animation keeps
  // its active state here, and only one without is switched off directly.
  if (isActive) panel.SetActive(true);
  if (PanelAnimation* a = panel.GetComponent<PanelAnimation>()) {
    a->SetPanel(isActive);
    return;
  }
  Log::Warning("Panel '{}' has no panel animation; shown or hidden as it is", panel.name());
  panel.SetActive(isActive);
}

void CanvasManager::SetPanelRef(const Ref<SceneObject>& panel, const char* name, bool con) {
  if (SceneObject* o = panel.get()) {
    SetPanel(*o, con);
    return;
  }
  // Closing a panel that is not built is silent, because CloseAllPanel and the night's end close
  // panels without asking whether they exist.
  if (!con) return;
  Log::Warning("Panel '{}' is not built; showing the coming-soon panel", name);
  // Calls SetPanel and not SetPanelRef, so a missing coming-soon panel ends the matter here
  // instead of calling itself without end.
  if (SceneObject* soon = panelComingSoon.get()) SetPanel(*soon, true);
}

void CanvasManager::SetPanelDialog(bool con) { SetPanelRef(panelDialog, "PanelDialog", con); }
void CanvasManager::SetPanelQuestion(bool con) { SetPanelRef(panelQuestion, "PanelQuestion", con); }
void CanvasManager::SetPanelTakeAction(bool con) { SetPanelRef(panelTakeAction, "PanelTakeAction", con); }
void CanvasManager::SetPanelAnomaly(bool con) { SetPanelRef(panelAnomaly, "PanelAnomaly", con); }
void CanvasManager::SetPanelWarning(bool con) { SetPanelRef(panelWarning, "PanelWarning", con); }
void CanvasManager::SetPanelComingSoon(bool con) { SetPanelRef(panelComingSoon, "PanelComingSoon", con); }
void CanvasManager::SetPanelRewardAd(bool con) { SetPanelRef(panelRewardAd, "PanelRewardAd", con); }
void CanvasManager::SetPanelSleep(bool con) { SetPanelRef(panelSleep, "PanelSleep", con); }
void CanvasManager::SetPanelPause(bool con) { SetPanelRef(panelPause, "PanelPause", con); }
void CanvasManager::SetPanelSetting(bool con) { SetPanelRef(panelSetting, "PanelSetting", con); }

// The open state has to be compared before SetPanelRef changes it. A shop that is not built plays
// no sound, even though opening it brings up the coming-soon panel.
void CanvasManager::SetPanelShop(bool con) {
  // The sound marks a real change: closing a shut shop (every night's end) is silent.
  if (panelShop && IsOpen(panelShop) != con)
    if (AudioManager* audio = AudioManager::instance) audio->PlaySFX(con ? "Open Shop" : "Close Shop");
  SetPanelRef(panelShop, "PanelShop", con);
}

void CanvasManager::SetPanelResult(bool con) {
  SetPanelRef(panelResult, "PanelResult", con);
  if (!con) return;
  const GameManager* gm = GameManager::Instance;
  if (!gm) return;
  const ResultData& r = gm->resultData;
  Log::Info("{}", r.visitorIncome);
  Log::Info("{}", r.bonusIncome);
  Log::Info("{}", r.feeCost);
  // Read once into reportRent, so the field and the report get the same figure.
  reportRent = gm->GetFeeRent();
  if (SceneObject* o = panelResult.get())
    if (PanelResult* report = o->GetComponent<PanelResult>())
      report->SetText(reportRent, r.expenseCost, r.feeCost, r.visitorIncome, r.bonusIncome);
}

// Leaves the warning, pause, setting, sleep, coming-soon, reward and result panels as they are.
void CanvasManager::CloseAllPanel() {
  SetPanelDialog(false);
  SetPanelQuestion(false);
  SetPanelTakeAction(false);
  SetPanelAnomaly(false);
  SetPanelShop(false);
}

void CanvasManager::ShowPanelDayTransition() {
  Log::Info("ShowPanelDayTransition");
  CloseAllPanel();
  SetPanelSleep(false);  // the bed's panel goes with the night it ended
  PanelDayTransition* panel = panelDayTransition.get();
  if (!panel) return;
  panel->object().SetActive(true);
  panel->StartTransisi();
}

bool CanvasManager::isPaused() const { return IsOpen(panelPause); }

// The transition counts as showing while its object is active in the hierarchy, whatever stage its
// animation has reached; the report counts by its animation's open state.
bool CanvasManager::InNightEnd() const {
  const PanelDayTransition* t = panelDayTransition.get();
  return IsOpen(panelResult) || (t && t->object().activeInHierarchy());
}

// Ranks the open panels by their place in the PanelOwners list, a later place counting as more
// recent. With the dialog at 0 and the shop at 2, the shop is returned. The result panel is not
// among the candidates, so Escape is not offered the night report.
PanelAnimation* CanvasManager::TopClosablePanel() const {
  const auto& order = PanelOwners::pointerOwners();
  PanelAnimation* best = nullptr;
  std::ptrdiff_t bestAt = -1;
  for (const Ref<SceneObject>* ref :
       {&panelDialog, &panelQuestion, &panelTakeAction, &panelAnomaly, &panelWarning, &panelPause, &panelSetting,
        &panelSleep, &panelComingSoon, &panelRewardAd, &panelShop}) {
    PanelAnimation* a = AnimationOf(*ref);
    if (!a || !a->closeOnEscape || !a->isOpen()) continue;
    const auto it = std::find(order.begin(), order.end(), static_cast<const void*>(a));
    // An open panel missing from the list ranks at -1, below all listed ones, but can still be
    // returned when no listed panel qualifies.
    const std::ptrdiff_t at = it == order.end() ? -1 : it - order.begin();
    // The comparison must accept equality: bestAt starts at -1, so a strict one would pass over
    // unlisted panels. Among several unlisted ones the last candidate wins, for example the shop
    // over the pause panel.
    if (at >= bestAt) {
      best = a;
      bestAt = at;
    }
  }
  return best;
}

// These signals are static and reach each canvas that listens, so the handlers check IsBoardOf
// before they draw anything.
void CanvasManager::OnCreate() {
  money_ = Listen(GameManager::onMoneyChanged, [this](const GameManager& gm) {
    if (IsBoardOf(gm)) SetTextMoneyPlayer(gm.MoneyPlayer());
  });
  nightSetUp_ = Listen(GameManager::onNightSetUp, [this](const GameManager& gm) {
    if (IsBoardOf(gm)) SetTextDay(gm.day);
  });
  nightEnded_ = Listen(GameManager::onNightEnded, [this](const GameManager& gm) {
    if (!IsBoardOf(gm)) return;
    // The transition goes first, so the play panels and the sleep panel are told to close before
    // the report opens.
    ShowPanelDayTransition();
    SetPanelResult(true);
  });
  nextDay_ = Listen(GameManager::onNextDay, [this](const GameManager& gm) {
    if (!IsBoardOf(gm)) return;
    SetPanelResult(false);
    if (PanelDayTransition* panel = panelDayTransition.get()) panel->PlayAnimationText(gm.day);
  });
  clock_ = Listen(TimeManager::onClockShown, [this](float timer) {
    // The clock signal carries the time but no sender, so the current GameManager is used to
    // decide whether this canvas should show it.
    if (const GameManager* gm = GameManager::Instance; gm && IsBoardOf(*gm)) SetTextTimer(timer);
  });
}

bool CanvasManager::IsBoardOf(const GameManager& gm) const { return gm.canvasManager.get() == this; }

void CanvasManager::OnDestroyed() { PanelOwners::Reset(); }

void CanvasManager::SetTextMoneyPlayer(int value) {
  if (Text* t = textMoneyPlayer.get()) t->text = "Rp" + Helper::TurnToIDRValue(value);
}

// Splits fractional hours into hours and minutes: 20.5 gives 20 and 0.5 * 60 = 30, shown as
// "Pukul: 20:30". Both parts are rounded down, so 5.99 reads 05:59 and not 05:60.
void CanvasManager::SetTextTimer(float value) {
  const int hours = static_cast<int>(std::floor(value));
  const int minutes = static_cast<int>(std::floor((value - static_cast<float>(hours)) * 60.0f));
  if (Text* t = textTimer.get()) t->text = fmt::format("Pukul: {:02}:{:02}", hours, minutes);
}

void CanvasManager::SetTextDay(int value) {
  if (Text* t = textDay.get()) t->text = fmt::format("Hari: {}", value);
}

}  // namespace jm
