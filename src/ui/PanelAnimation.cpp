#include "ui/PanelAnimation.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiGroup.h"
#include "ui/PanelOwners.h"

namespace jm {

using namespace jm::platform;

namespace {

TweenService* Tweens() { return Engine::HasCurrent() ? &Engine::Current().tweens() : nullptr; }

}  // namespace

void PanelAnimation::SetPanel(bool con) {
  if (con) OpenPanel();
  else ClosePanel();
}

void PanelAnimation::OpenPanel() {
  if (isOpen()) return;
  KillTweens();
  const bool fresh = state_ == State::Closed;
  state_ = State::Opening;
  object().SetActive(true);
  SetInteractable(true);
  PanelOwners::ClaimPointer(this);
  if (fresh) {
    if (SceneObject* parent = panelParent.get()) parent->transform().SetLocalScale(Vec3(0));
    Log::Info("Panel open: {}", object().name());
  }
  TweenService* tweens = Tweens();
  Image* background = panelContent.get();
  SceneObject* parent = panelParent.get();
  if (!tweens) {
    if (background) background->color = background->color.WithAlpha(fadeValue);
    if (parent) parent->transform().SetLocalScale(Vec3(1));
    FinishOpening();
    return;
  }
  if (background) {
    background->raycastTarget = true;  // it catches touches from the start
    Ref<Image> ref(background);
    const float from = fresh ? 0.0f : background->color.a;
    fade_ = tweens->Value(from, fadeValue, kDuration, [ref](float a) {
                     if (Image* p = ref.get()) p->color = p->color.WithAlpha(a);
                   })
                .SetRealTime()
                .SetTarget(&background->object());
  }
  Ref<PanelAnimation> self(this);
  auto done = [self] {
    if (PanelAnimation* p = self.get()) p->FinishOpening();
  };
  if (parent) scale_ = tweens->Scale(*parent, Vec3(1), kDuration).SetRealTime().OnComplete(done);
  else fade_ = tweens->Value(0, 1, kDuration, [](float) {}).SetRealTime().OnComplete(done);
}

void PanelAnimation::FinishOpening() {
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
  TweenService* tweens = Tweens();
  SceneObject* parent = panelParent.get();
  if (background) background->raycastTarget = false;  // stops catching touches at once
  if (!tweens) {
    FinishClosing();
    return;
  }
  if (background) {
    Ref<Image> ref(background);
    fade_ = tweens->Value(background->color.a, 0, kDuration, [ref](float a) {
                     if (Image* p = ref.get()) p->color = p->color.WithAlpha(a);
                   })
                .SetRealTime()
                .SetTarget(&background->object());
  }
  Ref<PanelAnimation> self(this);
  auto done = [self] {
    if (PanelAnimation* p = self.get()) p->FinishClosing();
  };
  if (parent) scale_ = tweens->Scale(*parent, Vec3(0), kDuration).SetRealTime().OnComplete(done);
  else fade_ = tweens->Value(0, 1, kDuration, [](float) {}).SetRealTime().OnComplete(done);
}

void PanelAnimation::FinishClosing() {
  if (state_ != State::Closing) return;
  state_ = State::Closed;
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
  state_ = State::Closed;
  if (SceneObject* parent = panelParent.get()) parent->transform().SetLocalScale(Vec3(0));
  if (Image* background = panelContent.get()) {
    background->raycastTarget = false;
    background->color = background->color.WithAlpha(0);
  }
  ReleaseAll();
  Log::Info("Panel closed: {}", object().name());
}

void PanelAnimation::OnDestroyed() { ReleaseAll(); }

void PanelAnimation::ReleaseAll() {
  PanelOwners::ReleaseFreeze(this);
  PanelOwners::ReleasePointer(this);
}

void PanelAnimation::KillTweens() {
  TweenService* tweens = Tweens();
  if (!tweens) return;
  if (fade_ && tweens->IsActive(fade_)) tweens->Kill(fade_);
  if (scale_ && tweens->IsActive(scale_)) tweens->Kill(scale_);
  fade_ = {};
  scale_ = {};
}

void PanelAnimation::SetInteractable(bool on) {
  UiGroup* group = object().GetComponent<UiGroup>();
  if (!group) group = &object().AddComponent<UiGroup>();
  group->interactable = on;
}

}  // namespace jm
