#pragma once
// Shows the on-screen stick only where there is no captured desktop mouse: on
// desktop the keys and the mouse drive the player, and the buttons keep their
// key hints. (The look area stays: it is invisible, and it also reads the mouse.)
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class SceneObject;
}

namespace jm {

class TouchControls : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> stick;

  void Tick(float dt) override;
};

}  // namespace jm
