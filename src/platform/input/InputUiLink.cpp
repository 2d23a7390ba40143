#include "platform/input/InputUiLink.h"

#include "platform/input/Input.h"
#include "platform/ui/UiService.h"

namespace jm::platform {

void InputUiLink::Connect(Input& input, UiService& ui) {
  input.onPointer.Add([&ui](const InputPointerEvent& e) {
    const PointerAction action = e.type == PointerPhase::Down ? PointerAction::Down
                                 : e.type == PointerPhase::Up ? PointerAction::Up
                                                              : PointerAction::Move;
    ui.InjectPointer({e.pointerId, e.position, action});
  });
  input.SetClickHandler([&ui](std::string_view name) { return ui.ClickByName(name); });
  ui.onControl.Add([&input](const std::string& path, Vec2 value) { input.SetControlValue(path, value); });
}

}  // namespace jm::platform
