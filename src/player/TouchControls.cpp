#include "player/TouchControls.h"

#include "platform/core/SceneObject.h"
#include "platform/window/Window.h"

namespace jm {

using namespace jm::platform;

void TouchControls::Tick(float /*dt*/) {
  const Window* w = Window::Current();
  const bool desktop = w && w->mode() == WindowMode::Windowed && w->mouseCaptured();
  if (SceneObject* o = stick.get(); o && o->activeSelf() == desktop) o->SetActive(!desktop);
}

}  // namespace jm
