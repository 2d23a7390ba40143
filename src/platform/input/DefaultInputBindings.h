#pragma once
// The game's actions and their built-in desktop bindings; data/input_bindings.json
// carries the same set and may change it.
//   Move (2D): W A S D, the arrows (0.9 of full; 1 with Shift), the on-screen stick "<Gamepad>/leftStick"
//   Look (2D): mouse motion       Sprint: Shift            CycleTas (value): the wheel
//   Interact: E, left mouse       Throw: Q, right mouse    TasI .. TasIX: the digit keys 1 .. 9
//   Pause: Escape                 Fullscreen: F11
namespace jm::platform {

class Input;

void AddDefaultActions(Input& input);

// "TasI" .. "TasIX" for slot 1 .. 9; empty outside that range.
const char* TasActionName(int slot);

}  // namespace jm::platform
