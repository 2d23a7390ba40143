#pragma once
// Turns SDL's events into window signals and device input (Input::Current()).
namespace jm::platform {

class SdlWindow;
enum class Key : int;

class SdlEventPump {
 public:
  static void Pump(SdlWindow& window);
  // Our key for an SDL scancode; Key::None for keys the game does not use.
  static Key KeyFromScancode(int scancode);
};

}  // namespace jm::platform
