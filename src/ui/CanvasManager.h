#pragma once
// The panel manager: the money, clock and day displays, and the day-transition
// and night-report panels. Panel animations, the other panels and pause come
// with the interface work.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Text;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class PanelDayTransition;

class CanvasManager : public platform::Component {
 public:
  platform::Ref<platform::Text> textMoneyPlayer;
  platform::Ref<platform::Text> textTimer;
  platform::Ref<platform::Text> textDay;
  platform::Ref<PanelDayTransition> panelDayTransition;
  platform::Ref<platform::SceneObject> panelResult;  // the night report
  int reportRent = 0;  // the rent the open report shows
  // The dialog with a visitor: the panel, its questions and its verdict buttons.
  platform::Ref<platform::SceneObject> panelDialog;
  platform::Ref<platform::SceneObject> panelQuestion;
  platform::Ref<platform::SceneObject> panelTakeAction;

  void SetTextMoneyPlayer(int value);
  void SetTextTimer(float value);
  void SetTextDay(int value);
  void ShowPanelDayTransition();
  void SetPanelResult(bool open);
  void SetPanelDialog(bool con);
  void SetPanelQuestion(bool con);
  void SetPanelTakeAction(bool con);
};

}  // namespace jm
