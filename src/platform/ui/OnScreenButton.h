#pragma once
// A touch button that presses a control (e.g. "<Keyboard>/1" or
// "<Gamepad>/buttonSouth") while held: 1 on press, 0 on release, sent to the
// UI service's control sink.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace jm::platform {

class OnScreenButton : public CloneableComponent<OnScreenButton>, public PointerHandler {
 public:
  std::string controlPath = "<Keyboard>/e";
  bool held() const { return held_; }

  bool TakesPress() const override { return true; }
  void OnPointerDown(const UiPointerEvent& e) override;
  void OnPointerUp(const UiPointerEvent& e) override;
  void OnPressCancelled() override;

 private:
  void Set(bool held, UiService* service);
  // The press under way and the service it was sent to: a copy holds nothing.
  Fresh<bool> held_ = false;
  Fresh<UiService*> service_ = nullptr;
};

}  // namespace jm::platform
