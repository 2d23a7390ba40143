/*
 * Runs the screen between nights in two calls: StartTransisi fades the group in with its text
 * cleared, and PlayAnimationText fades the day line in. The end of that second fade calls
 * ClosePanel, which fades the group out and then deactivates the object.
 */
#include "ui/PanelDayTransition.h"

#include <fmt/format.h>

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "shift/Helper.h"

namespace jm {

using namespace jm::platform;

void PanelDayTransition::StartTransisi() {
  if (Text* t = textDay.get()) t->text.clear();
  if (UiGroup* g = canvasGroup.get()) Helper::AnimateCanvasGroup(*g, 0, 1, 1.0f);
}

void PanelDayTransition::PlayAnimationText(int day) {
  Text* t = textDay.get();
  if (!t) return;
  t->text = fmt::format("Hari Ke : {}", day);
  Ref<PanelDayTransition> self(this);
  Helper::AnimateAlpha(*t, 0, 1, [self] {
    if (PanelDayTransition* p = self.get()) p->ClosePanel();
  }, 1.0f);
}

void PanelDayTransition::ClosePanel() {
  UiGroup* g = canvasGroup.get();
  if (!g) return;
  // The object is looked up again when the fade ends, as it may be gone by then.
  Ref<SceneObject> panel(object());
  Helper::AnimateCanvasGroup(*g, 1, 0, [panel] {
    if (SceneObject* o = panel.get()) o->SetActive(false);
  }, 1.0f);
}

}  // namespace jm
