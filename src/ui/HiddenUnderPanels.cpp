/*
 * Checks on each tick whether a listed panel is open and switches the targets to the opposite
 * state, touching only those that differ. A target hidden by other code is therefore shown again
 * while no panel is open.
 */
#include "ui/HiddenUnderPanels.h"

#include "platform/core/SceneObject.h"
#include "ui/PanelAnimation.h"

namespace jm {

void HiddenUnderPanels::Tick(float /*dt*/) {
  bool covered = false;
  for (const platform::Ref<PanelAnimation>& p : panels) covered = covered || (p && p->isOpen());
  for (const platform::Ref<platform::SceneObject>& t : targets)
    if (platform::SceneObject* o = t.get(); o && o->activeSelf() == covered) o->SetActive(!covered);
}

}  // namespace jm
