#pragma once
// Hides the `targets` while any of `panels` is open: for panels that take another's
// place (the dialog's questions and verdicts over its own buttons), so that
// what they replace does not show, dimmed, around and through them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class SceneObject;
}  // namespace jm::platform

namespace jm {

class PanelAnimation;

class HiddenUnderPanels : public platform::Component {
 public:
  std::vector<platform::Ref<platform::SceneObject>> targets;
  std::vector<platform::Ref<PanelAnimation>> panels;

  void Tick(float dt) override;
};

}  // namespace jm
