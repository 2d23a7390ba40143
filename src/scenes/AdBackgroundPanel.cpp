/*
 * Fades a dimming image in and out and runs an endless tween on the spinner while the panel is
 * open. The tween only sets the spinner's angle; LateTick reads that angle back and turns it into
 * the arc's fill. Either reference may be unset, and the other part still works.
 */
#include "scenes/AdBackgroundPanel.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/OneInstance.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "shift/Helper.h"

namespace jm {

using namespace jm::platform;

AdBackgroundPanel* AdBackgroundPanel::instance = nullptr;

void AdBackgroundPanel::OnCreate() {
  if (!OneInstance::Claim(instance, *this)) return;
  if (!object().parent()) Engine::Current().KeepAcrossScenes(object());
}

void AdBackgroundPanel::OnDestroyed() { OneInstance::Release(instance, *this); }

void AdBackgroundPanel::OpenPanel() {
  open_ = true;
  if (SceneObject* spinner = spinnerLoadingScreen.get()) {
    if (SceneObject* parent = spinner->parent()) parent->SetActive(true);
    // Without this, opening twice would leave two endless tweens driving the same spinner.
    TweenService::Of(Engine::Current()).KillAll(*spinner);
    Ref<SceneObject> ref(spinner);
    // -360 degrees a second about its own forward axis, for ever, on real time.
    TweenService::Of(Engine::Current())
        .Value(0, -360, 1.0,
               [ref](float angle) {
                 // The tween has no end of its own, so it goes through the Ref and skips the step
                 // if the spinner is gone.
                 if (SceneObject* s = ref.get()) s->transform().SetLocalEulerAngles({0, 0, angle});
               })
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .SetRealTime()
        .SetTarget(spinner);
  }
  if (Image* bg = adBackgroundPanel.get()) Helper::AnimateAlpha(*bg, 0, 0.95f, 0.25f);
}

void AdBackgroundPanel::ClosePanel() {
  open_ = false;
  if (SceneObject* spinner = spinnerLoadingScreen.get()) {
    TweenService::Of(Engine::Current()).KillAll(*spinner);
    if (SceneObject* parent = spinner->parent()) parent->SetActive(false);
  }
  if (Image* bg = adBackgroundPanel.get()) Helper::AnimateAlpha(*bg, 0.95f, 0, 0.25f);
}

void AdBackgroundPanel::LateTick(float /*dt*/) {
  SceneObject* spinner = spinnerLoadingScreen.get();
  if (!open_ || !spinner) return;
  if (Image* arc = spinner->GetComponent<Image>()) {
    const float turn = spinner->transform().localEulerAngles().z;  // 0..360
    // Halving the angle makes one full turn a single swell: the fill is 0.15 at 0 degrees, 0.85 at
    // 180 and 0.15 again at 360, with no jump at the wrap.
    arc->fillAmount = 0.15f + 0.7f * std::fabs(std::sin(turn * 3.14159265f / 360.0f));
  }
}

}  // namespace jm
