#pragma once
// The panel manager: opens and closes every panel of the gameplay scene (each
// carries a PanelAnimation), the night's end (day transition and report), and
// the money, clock and day displays.
//
// A SetPanelX whose panel is not built logs a warning and, when opening, shows
// the coming-soon panel instead.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace jm::platform {
class Text;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class PanelAnimation;
class PanelDayTransition;
class GameManager;

class CanvasManager : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> panelDialog;
  platform::Ref<platform::SceneObject> panelQuestion;
  platform::Ref<platform::SceneObject> panelTakeAction;
  platform::Ref<platform::SceneObject> panelAnomaly;
  platform::Ref<platform::SceneObject> panelWarning;
  platform::Ref<platform::SceneObject> panelPause;
  platform::Ref<platform::SceneObject> panelSetting;
  platform::Ref<platform::SceneObject> panelSleep;
  platform::Ref<platform::SceneObject> panelComingSoon;
  platform::Ref<platform::SceneObject> panelRewardAd;
  platform::Ref<platform::SceneObject> panelShop;
  platform::Ref<platform::SceneObject> panelResult;  // the night report
  platform::Ref<PanelDayTransition> panelDayTransition;
  platform::Ref<platform::Text> textMoneyPlayer;
  platform::Ref<platform::Text> textTimer;
  platform::Ref<platform::Text> textDay;
  int reportRent = 0;  // the rent the open report shows

  // Opens (making it active first) or closes a panel through its PanelAnimation.
  void SetPanel(platform::SceneObject& panel, bool isActive);
  void SetPanelDialog(bool con);
  void SetPanelQuestion(bool con);
  void SetPanelTakeAction(bool con);
  void SetPanelAnomaly(bool con);
  void SetPanelWarning(bool con);
  void SetPanelComingSoon(bool con);
  void SetPanelRewardAd(bool con);
  void SetPanelSleep(bool con);
  void SetPanelPause(bool con);
  void SetPanelSetting(bool con);
  // "Open Shop" / "Close Shop" play when the shop really opens or closes.
  void SetPanelShop(bool con);
  void SetPanelResult(bool con);
  // Closes the play panels and the sleep panel, then fades to the day transition.
  void ShowPanelDayTransition();
  // The dialog (with its question and verdict panels), the anomaly board and the shop.
  void CloseAllPanel();

  void SetTextMoneyPlayer(int value);
  void SetTextTimer(float value);
  void SetTextDay(int value);

  // The pause panel is open (or opening): the one pause state of the scene.
  bool isPaused() const;
  // The night is over on screen: the report or the day transition shows.
  bool InNightEnd() const;
  // The most recently opened panel that Escape may close, or null.
  PanelAnimation* TopClosablePanel() const;
  // The animation of a panel ref, or null when the panel is not built.
  static PanelAnimation* AnimationOf(const platform::Ref<platform::SceneObject>& panel);
  static bool IsOpen(const platform::Ref<platform::SceneObject>& panel);

  // Draws the board of the game manager that names this canvas.
  void OnCreate() override;
  // The scene ends: no panel holds the pointer or the time any more.
  void OnDestroyed() override;

 private:
  void SetPanelRef(const platform::Ref<platform::SceneObject>& panel, const char* name, bool con);
  bool IsBoardOf(const GameManager& gm) const;

  platform::Connection money_, nightSetUp_, nightEnded_, nextDay_, clock_;
};

}  // namespace jm
