/*
 * Mirrors a press into a held flag and a control value of 1 or 0. The service is remembered
 * because a cancel arrives without an event.
 */
#include "platform/ui/OnScreenButton.h"

#include "platform/ui/UiService.h"

namespace jm::platform {

void OnScreenButton::OnPointerDown(const UiPointerEvent& e) {
  service_ = e.service;
  Set(true, e.service);
}

void OnScreenButton::OnPointerUp(const UiPointerEvent& e) { Set(false, e.service); }

void OnScreenButton::OnPressCancelled() { Set(false, service_); }

void OnScreenButton::Set(bool held, UiService* service) {
  held_ = held;
  if (service) service->SendControl(controlPath, {held ? 1.0f : 0.0f, 0});
}

}  // namespace jm::platform
