#pragma once
// Opens and closes one panel: the background fades to `fadeValue` while the
// content grows from nothing (and back), in 0.25 s of real time.
//
// An open panel (from OpenPanel until its closing completes) holds the pointer
// (PanelOwners): the cursor is free and the player's actions wait. A panel with
// `freezeTime` holds game time still from the end of its opening until the end
// of its closing. Both are counted per panel, so closing one never releases
// another. Opening an open panel, or closing a closed one, changes nothing; a
// panel closed while it opens (or opened while it closes) turns around from
// where it is. While closing its buttons take no clicks. Logs
// "Panel open: NAME" when it starts opening and "Panel closed: NAME" when its
// closing completes.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenService.h"
#include "settings/ScreenPanel.h"

namespace jm::platform {
class Image;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class PanelAnimation : public platform::Component, public ScreenPanel {
 public:
  enum class State { Closed, Opening, Open, Closing };
  static constexpr float kFadeValue = 0.95f;
  static constexpr float kDuration = 0.25f;

  platform::Ref<platform::Image> panelContent;       // the background that fades
  platform::Ref<platform::SceneObject> panelParent;  // the content that is scaled
  bool freezeTime = false;
  float fadeValue = kFadeValue;
  // Whether Escape (the phone's Back) closes this panel; `closeAction` is how
  // (its close button's action), ClosePanel when empty.
  bool closeOnEscape = false;
  std::function<void()> closeAction;

  void SetPanel(bool con) override;
  void OpenPanel();
  void ClosePanel();
  // Escape's way of closing it: the close button's action.
  void CloseByEscape();

  State state() const { return state_; }
  bool isOpen() const override { return state_ == State::Open || state_ == State::Opening; }

  void OnDeactivated() override;
  void OnDestroyed() override;

 private:
  // Fades the background (from its present alpha when fromAlpha < 0) and scales
  // the content; `done` runs at the end. False when there is no tween service.
  bool Animate(float fromAlpha, float toAlpha, const platform::Vec3& scale, void (PanelAnimation::*done)());
  void KillTweens();
  void FinishOpening();
  void FinishClosing();
  void ReleaseAll();
  void SetInteractable(bool on);

  State state_ = State::Closed;
  platform::TweenId fade_, scale_;
  bool deactivating_ = false;
};

}  // namespace jm
