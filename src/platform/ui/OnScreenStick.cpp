/*
 * Turns the pointer's offset from the element's centre into a vector that places the knob and goes
 * to the service; release and cancel both centre the knob and send zero.
 */
#include "platform/ui/OnScreenStick.h"

#include "platform/ui/UiService.h"

namespace jm::platform {

void OnScreenStick::OnPointerDown(const UiPointerEvent& e) {
  service_ = e.service;
  Follow(e);
}

void OnScreenStick::Follow(const UiPointerEvent& e) {
  const Vec2 centre{e.rect.x + e.rect.width * 0.5f, e.rect.y + e.rect.height * 0.5f};
  Vec2 v = (e.position - centre) / std::max(movementRange, 1e-3f);
  // Only longer vectors shrink: with range 100, a pull of (300, 400) gives (3, 4), then (0.6,
  // 0.8).
  if (const float len = glm::length(v); len > 1) v /= len;
  if (LayoutRect* k = knob.get()) k->offset = v * movementRange;
  Send({v.x, -v.y}, e.service);  // y up, as sticks report it
}

void OnScreenStick::OnPointerUp(const UiPointerEvent& e) {
  if (LayoutRect* k = knob.get()) k->offset = {0, 0};
  Send({0, 0}, e.service);
}

void OnScreenStick::OnPressCancelled() {
  if (LayoutRect* k = knob.get()) k->offset = {0, 0};
  Send({0, 0}, service_);
}

void OnScreenStick::Send(Vec2 v, UiService* service) {
  value_ = v;
  if (service) service->SendControl(controlPath, v);
}

}  // namespace jm::platform
