/*
 * Pops a text box up by scaling its object to 1 and, in the same call, sets up the delayed shrink
 * back to 0. A new message first kills the tweens on the object, or the previous message's pending
 * shrink would close it early.
 */
#include "shift/ShowNotif.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/OneInstance.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "shift/Helper.h"

namespace jm {

using namespace jm::platform;

ShowNotif* ShowNotif::instance = nullptr;

void ShowNotif::OnCreate() {
  if (!platform::OneInstance::Claim(instance, *this)) return;
  rectTransform = object().GetComponent<LayoutRect>();
  for (const auto& child : object().children())
    if (Text* t = child->GetComponentInChildren<Text>(true)) {
      complainText = t;
      break;
    }
}

void ShowNotif::OnDestroyed() {
  platform::OneInstance::Release(instance, *this);
}

void ShowNotif::ShowNotikasi(const std::string& complain, float showDuration) {
  Log::Info("Notice: {}", complain);
  TweenService& tweens = TweenService::Of(Engine::Current());
  tweens.KillAll(object());
  if (Text* t = complainText.get()) {
    t->text = complain;
    // Measured after the new text is set: a preferred width of 200 gives a box of 250 with the
    // default offset.
    if (LayoutRect* box = rectTransform.get()) box->size.x = t->preferredWidth() + widthOffset;
  }
  tweens.Scale(object(), Vec3(1), animDuration).SetEase(Ease::OutCubic);
  HideNotifikasi(showDuration);
}

void ShowNotif::HideNotifikasi(float delay) {
  // The delay runs from the call, so growing counts towards it: shown for 3 s, the box shrinks
  // from 3 to 3.25.
  Helper::ScaleFromPresent(object(), Vec3(0), animDuration).SetEase(Ease::InCubic).SetDelay(delay);
}

}  // namespace jm
