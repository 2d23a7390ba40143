#pragma once
// Connects the input service and the interface service: the frame's pointer
// events go to the interface, scripted clicks are clicked there, and on-screen
// controls press their control paths in the input service.
namespace jm::platform {

class Input;
class UiService;

class InputUiLink {
 public:
  // Both services must live as long as the engine that holds them.
  static void Connect(Input& input, UiService& ui);
};

}  // namespace jm::platform
