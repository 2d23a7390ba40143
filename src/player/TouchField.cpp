#include "player/TouchField.h"

#include "player/Player.h"
#include "ui/PanelOwners.h"
#include "platform/input/Input.h"
#include "platform/ui/UiPointerEvent.h"
#include "platform/window/Window.h"

namespace jm {

using namespace jm::platform;

void TouchField::OnPointerDown(const UiPointerEvent& e) { Press(e.pointerId); }

void TouchField::OnPointerUp(const UiPointerEvent& /*e*/) { Release(); }

void TouchField::Press(std::int32_t id) {
  pressed = true;
  pointerId = id;
  pointerOld = PointerPosition();
}

Vec2 TouchField::PointerPosition() const {
  const Input* input = Input::Current();
  if (!input) return Vec2(0);
  // Window coordinates run y down; the look works y up (dragging up looks up).
  Vec2 p = input->mousePosition();
  if (pointerId >= 0 && pointerId < input->touchCount()) p = input->touches()[static_cast<std::size_t>(pointerId)].position;
  return Vec2(p.x, -p.y);
}

Vec2 TouchField::MouseLook() {
  Input* input = Input::Current();
  if (!input) return Vec2(0);
  // A desktop window turns the view only while it holds the mouse. Headless and
  // offscreen runs have no real mouse: their motion is scripted and always turns it.
  if (const Window* w = Window::Current(); w && w->mode() == WindowMode::Windowed && !w->mouseCaptured())
    return Vec2(0);
  const InputAction* look = input->FindAction("Look");
  return look ? look->ReadVec2() : Vec2(0);
}

void TouchField::Tick(float /*dt*/) {
  Player* p = Player::player;
  if (!p) return;
  if (PanelOwners::PointerFree()) {
    // The view holds still under an open panel; a drag begun before it ends here.
    p->touchDist = Vec2(0);
    pressed = false;
    return;
  }
  p->lookIsMouse = !pressed;
  if (!pressed) {
    p->touchDist = MouseLook();
    return;
  }
  const Vec2 now = PointerPosition();
  p->touchDist = now - pointerOld;
  pointerOld = now;
}

}  // namespace jm
