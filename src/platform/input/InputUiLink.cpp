#include "platform/input/InputUiLink.h"

#include "platform/input/Input.h"
#include "platform/ui/UiService.h"

namespace jm::platform {

void InputUiLink::Connect(Input& input, UiService& ui) {
  // The interface takes the frame's pointer events itself (UiService::TakeInput).
  input.SetClickHandler([&ui](std::string_view name) { return ui.ClickByName(name); });
  ui.onControl.Add([&input](const std::string& path, Vec2 value) { input.SetControlValue(path, value); });
}

}  // namespace jm::platform
