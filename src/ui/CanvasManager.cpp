#include "ui/CanvasManager.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"
#include "ui/PanelDayTransition.h"

namespace jm {

using namespace jm::platform;

void CanvasManager::SetTextMoneyPlayer(int value) {
  if (Text* t = textMoneyPlayer.get()) t->text = "Rp" + Helper::TurnToIDRValue(value);
}

void CanvasManager::SetTextTimer(float value) {
  const int hours = static_cast<int>(std::floor(value));
  const int minutes = static_cast<int>(std::floor((value - static_cast<float>(hours)) * 60.0f));
  if (Text* t = textTimer.get()) t->text = fmt::format("Pukul: {:02}:{:02}", hours, minutes);
}

void CanvasManager::SetTextDay(int value) {
  if (Text* t = textDay.get()) t->text = fmt::format("Hari: {}", value);
}

void CanvasManager::ShowPanelDayTransition() {
  PanelDayTransition* panel = panelDayTransition.get();
  if (!panel) return;
  panel->object().SetActive(true);
  panel->StartTransisi();
}

void CanvasManager::SetPanelResult(bool open) {
  if (open && GameManager::Instance) reportRent = GameManager::Instance->GetFeeRent();
  if (SceneObject* panel = panelResult.get()) panel->SetActive(open);
}

void CanvasManager::SetPanelDialog(bool con) {
  if (SceneObject* panel = panelDialog.get()) panel->SetActive(con);
}

void CanvasManager::SetPanelQuestion(bool con) {
  if (SceneObject* panel = panelQuestion.get()) panel->SetActive(con);
}

void CanvasManager::SetPanelTakeAction(bool con) {
  if (SceneObject* panel = panelTakeAction.get()) panel->SetActive(con);
}

}  // namespace jm
