/*
 * Decides on each tick whether this is touch play, then shows either the stick and buttons or the
 * key hints. The first touch sets touchSeen_, which nothing here clears, so the choice stays with
 * touch from then on. References that are not set are skipped.
 */
#include "player/TouchControls.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"

namespace jm {

using namespace jm::platform;

namespace {

void Show(const Ref<SceneObject>& ref, bool show) {
  if (SceneObject* o = ref.get(); o && o->activeSelf() != show) o->SetActive(show);
}

// Whether the round button would be seen in touch play (Helper::SetButton's state).
bool Offered(const Ref<SceneObject>& button) {
  const SceneObject* o = button.get();
  const Image* bg = o ? o->GetComponent<Image>() : nullptr;
  // Reads the image's enabled flag and not the object's active state, because Tick deactivates the
  // buttons in key play while their actions may still be available.
  return bg && bg->enabled();
}

}  // namespace

bool TouchControls::touchPlay() const {
#if defined(__ANDROID__)
  return true;
#else
  const platform::Window* w = platform::Window::Current();
  return touchSeen_ || (w && w->phoneMode());
#endif
}

void TouchControls::Tick(float /*dt*/) {
  if (const Input* input = Input::Current(); input && input->touchCount() > 0) touchSeen_ = true;
  const bool touch = touchPlay();
  Show(stick, touch);
  Show(interactButton, touch);
  Show(throwButton, touch);
  if (Text* hints = keyHints.get()) {
    std::string text;
    if (!touch && Offered(interactButton)) text += "[E] Interaksi";
    // The gap is added only after an interact hint, so a lone throw hint has no leading spaces.
    if (!touch && Offered(throwButton)) text += std::string(text.empty() ? "" : "   ") + "[Q] Lempar";
    hints->text = std::move(text);
  }
  // A hint whose active state equals `touch` is the wrong way round, so only those are switched.
  if (const SceneObject* slots = bar.get())
    for (const auto& slot : slots->children())
      if (SceneObject* hint = slot->FindChild("KeyHint"); hint && hint->activeSelf() == touch) hint->SetActive(!touch);
}

}  // namespace jm
