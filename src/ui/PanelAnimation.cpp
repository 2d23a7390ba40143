/*
 * Moves one panel between closed, opening, open and closing. OpenPanel and ClosePanel set the new
 * state, then give Animate the method that ends the move; a tween's completion runs it, or the
 * caller does at once when there is no tween service. The ending methods check the state before
 * they act. The pointer claim is taken as opening starts and the freeze claim as it ends; both go
 * back when closing completes, when the object is hidden from outside, or on destruction.
 */
#include "ui/PanelAnimation.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiGroup.h"
#include "ui/PanelOwners.h"

namespace jm {

using namespace jm::platform;

namespace {

// Null when no engine is current. Animate then returns false and its callers jump straight to the
// end state.
TweenService* Tweens() { return Engine::HasCurrent() ? &TweenService::Of(Engine::Current()) : nullptr; }

}  // namespace

void PanelAnimation::SetPanel(bool con) {
  if (con) OpenPanel();
  else ClosePanel();
}

void PanelAnimation::OpenPanel() {
  if (isOpen()) return;
  KillTweens();
  // A panel caught while closing is not fresh: it keeps its present scale and alpha, so it does
  // not jump back to nothing before growing.
  const bool fresh = state_ == State::Closed;
  state_ = State::Opening;
  object().SetActive(true);
  SetInteractable(true);
  PanelOwners::ClaimPointer(this);
  if (fresh) {
    if (SceneObject* parent = panelParent.get()) parent->transform().SetLocalScale(Vec3(0));
    Log::Info("Panel open: {}", object().name());
  }
  Image* background = panelContent.get();
  if (background) background->raycastTarget = true;  // it catches touches from the start
  // A start of -1 makes Animate read the present alpha: a panel reopened at alpha 0.4 fades from
  // 0.4 to fadeValue, a fresh one from 0.
  if (!Animate(fresh ? 0.0f : -1.0f, fadeValue, Vec3(1), &PanelAnimation::FinishOpening)) {
    if (background) background->color = background->color.WithAlpha(fadeValue);
    if (SceneObject* parent = panelParent.get()) parent->transform().SetLocalScale(Vec3(1));
    FinishOpening();
  }
}

bool PanelAnimation::Animate(float fromAlpha, float toAlpha, const Vec3& scale, void (PanelAnimation::*done)()) {
  TweenService* tweens = Tweens();
  if (!tweens) return false;
  Image* background = panelContent.get();
  SceneObject* parent = panelParent.get();
  if (background) {
    // The tween's callback looks the image up through the Ref on each step, so a step that comes
    // after the image is gone does nothing.
    Ref<Image> ref(background);
    fade_ = tweens->Value(fromAlpha < 0 ? background->color.a : fromAlpha, toAlpha, kDuration, [ref](float a) {
                     if (Image* p = ref.get()) p->color = p->color.WithAlpha(a);
                   })
                .SetRealTime()
                .SetTarget(&background->object());
  }
  Ref<PanelAnimation> self(this);
  auto finish = [self, done] {
    if (PanelAnimation* p = self.get()) (p->*done)();
  };
  // One tween carries the completion, so `done` is not called once for the fade and again for the
  // scale. Without content an empty tween of the same length takes the scale's place.
  if (parent) scale_ = tweens->Scale(*parent, scale, kDuration).SetRealTime().OnComplete(finish);
  else fade_ = tweens->Value(0, 1, kDuration, [](float) {}).SetRealTime().OnComplete(finish);
  return true;
}

void PanelAnimation::FinishOpening() {
  // Ignores a completion that comes when the panel is no longer opening, for instance after it has
  // turned round to close.
  if (state_ != State::Opening) return;
  state_ = State::Open;
  if (freezeTime) PanelOwners::ClaimFreeze(this);
}

void PanelAnimation::ClosePanel() {
  if (state_ == State::Closing) return;
  Image* background = panelContent.get();
  if (state_ == State::Closed) {
    // Nothing to animate: it stays shut and lets touches through.
    if (background) background->raycastTarget = false;
    if (object().activeSelf()) {
      deactivating_ = true;
      object().SetActive(false);
      deactivating_ = false;
    }
    return;
  }
  KillTweens();
  state_ = State::Closing;
  SetInteractable(false);
  if (background) background->raycastTarget = false;  // stops catching touches at once
  // The tweens run in real time, so closing still finishes while this panel's own freeze holds the
  // time scale at 0.
  if (!Animate(-1.0f, 0, Vec3(0), &PanelAnimation::FinishClosing)) FinishClosing();
}

void PanelAnimation::FinishClosing() {
  if (state_ != State::Closing) return;
  state_ = State::Closed;
  // Marks the deactivation as the panel's own, so OnDeactivated leaves the release and the log
  // line to this method.
  deactivating_ = true;
  object().SetActive(false);
  deactivating_ = false;
  ReleaseAll();
  Log::Info("Panel closed: {}", object().name());
}

void PanelAnimation::CloseByEscape() {
  if (closeAction) closeAction();
  else ClosePanel();
}

void PanelAnimation::OnDeactivated() {
  if (deactivating_ || state_ == State::Closed) return;
  // Hidden from outside (its parent closed, the scene ends): it is shut now.
  KillTweens();
  // No animation follows here, so the closed state, scale 0, alpha 0 and the release of both
  // claims are all set at once.
  state_ = State::Closed;
  if (SceneObject* parent = panelParent.get()) parent->transform().SetLocalScale(Vec3(0));
  if (Image* background = panelContent.get()) {
    background->raycastTarget = false;
    background->color = background->color.WithAlpha(0);
  }
  ReleaseAll();
  Log::Info("Panel closed: {}", object().name());
}

// PanelOwners keeps bare addresses, so a destroyed panel must not stay listed. Releasing a claim
// that is not held does nothing.
void PanelAnimation::OnDestroyed() { ReleaseAll(); }

void PanelAnimation::ReleaseAll() {
  PanelOwners::ReleaseFreeze(this);
  PanelOwners::ReleasePointer(this);
}

void PanelAnimation::KillTweens() {
  TweenService* tweens = Tweens();
  if (!tweens) return;
  // The ids stay set after a tween has ended by itself, hence the check before killing.
  if (fade_ && tweens->IsActive(fade_)) tweens->Kill(fade_);
  if (scale_ && tweens->IsActive(scale_)) tweens->Kill(scale_);
  fade_ = {};
  scale_ = {};
}

void PanelAnimation::SetInteractable(bool on) {
  UiGroup* group = object().GetComponent<UiGroup>();
  // The group is added on first use, so a panel authored without one can still refuse clicks.
  if (!group) group = &object().AddComponent<UiGroup>();
  group->interactable = on;
}

}  // namespace jm
