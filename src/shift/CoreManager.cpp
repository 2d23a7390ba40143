/*
 * Shows notices in a box that scales in and out, with room for one more to wait. Request shows a
 * message through PopUp or stores it in stringTemp while another is active. PopUp ends in
 * HideNotif, which schedules CheckTemp, and that frees the service and feeds the waiting notice
 * back into Request. ShowPopUp goes straight to PopUp.
 */
#include "shift/CoreManager.h"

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

CoreManager* CoreManager::Instance = nullptr;

void CoreManager::OnCreate() {
  if (!platform::OneInstance::Claim(Instance, *this)) return;
  if (!object().parent()) Engine::Current().KeepAcrossScenes(object());
  stringTemp.reserve(kNoticeRoom);
  shown_.reserve(kNoticeRoom);
}

void CoreManager::OnFirstFrame() {
  if (Text* t = complainText.get()) t->MakeRoomFor(kNoticeRoom);
}

void CoreManager::OnDestroyed() {
  platform::OneInstance::Release(Instance, *this);
}

void CoreManager::ShowNotif(std::string_view message, float showDuration) {
  Log::Info("Notice: {}", message);
  Request(message, showDuration);
}

void CoreManager::ShowPopUp(std::string_view text, float showDuration) {
  Log::Info("Notice: {}", text);
  PopUp(text, showDuration);
}

void CoreManager::Request(std::string_view message, float showDuration) {
  if (!isNotifActive) {
    isNotifActive = true;
    PopUp(message, showDuration);
    return;
  }
  stringTemp.assign(message);
  durationTemp = showDuration;
}

void CoreManager::PopUp(std::string_view text, float showDuration) {
  LayoutRect* box = rectTransform.get();
  // Ends the previous notice's pending shrink, which would otherwise close the box over the new
  // text.
  if (box) TweenService::Of(Engine::Current()).KillAll(box->object());
  if (Text* t = complainText.get()) {
    t->text.assign(text);
    // Measured after the text is set: a text 300 wide gives a box of 350 with the default offset
    // of 50.
    if (box) box->size.x = t->preferredWidth() + widthOffset;
  }
  if (box)
    TweenService::Of(Engine::Current()).Scale(box->object(), Vec3(1), animDuration).SetEase(Ease::OutBack).SetRealTime();
  HideNotif(showDuration);
}

void CoreManager::HideNotif(float delay) {
  if (LayoutRect* box = rectTransform.get())
    Helper::ScaleFromPresent(box->object(), Vec3(0), animDuration)
        .SetEase(Ease::InBack)
        .SetDelay(delay)
        .SetRealTime();
  // Due after the same delay as the start of the shrink, not its end, so a waiting notice may grow
  // from a box that is still closing.
  Schedule(delay, [this] { CheckTemp(); });
}

void CoreManager::CheckTemp() {
  isNotifActive = false;
  if (stringTemp.empty()) return;
  // Swapped, not moved, so both keep their room for the next notices.
  shown_.swap(stringTemp);
  const float seconds = durationTemp;
  // After the swap this holds the text of an earlier notice; left there, it would count as waiting
  // and be shown again.
  stringTemp.clear();
  durationTemp = 1;
  Request(shown_, seconds);
}

void CoreManager::SetTempText(const std::string& msg, float duration) {
  Log::Info("Notice: {}", msg);
  stringTemp = msg;
  durationTemp = duration;
}

}  // namespace jm
