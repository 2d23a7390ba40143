/*
 * Fills an Input with the default actions and their keyboard, mouse and gamepad bindings. Move and
 * Look are two-axis actions, CycleTas is a single value from the wheel, and the rest are buttons.
 * The nine slot actions take their names from TasActionName, so code that looks one up by slot can
 * use the same function.
 */
#include "platform/input/DefaultInputBindings.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "platform/input/Input.h"

namespace jm::platform {

const char* TasActionName(int slot) {
  static constexpr std::array<const char*, 9> kNames = {"TasI",   "TasII",  "TasIII", "TasIV", "TasV",
                                                        "TasVI",  "TasVII", "TasVIII", "TasIX"};
  // Slots count from 1: slot 1 gives "TasI", slot 9 "TasIX", while 0 or 10 gives an empty string,
  // not null.
  return slot >= 1 && slot <= 9 ? kNames[slot - 1] : "";
}

void AddDefaultActions(Input& input) {
  constexpr float kWalk = 0.9f;  // below the 0.95 at which a pushed stick sprints
  auto& move = input.AddAction("Move", InputActionType::Vector2);
  // The loop takes each binding by value, because a braced list's elements are const and b is
  // changed and then moved.
  for (auto b : {InputBinding::Composite("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d", kWalk),
                 InputBinding::Composite("<Keyboard>/upArrow", "<Keyboard>/downArrow", "<Keyboard>/leftArrow",
                                         "<Keyboard>/rightArrow", kWalk)}) {
    // The same two shift keys drive Sprint below; change them together. The dereference needs both
    // paths to yield a control.
    b.fullScaleWith = {*InputBinding::Of("<Keyboard>/leftShift").control,
                       *InputBinding::Of("<Keyboard>/rightShift").control};
    move.AddBinding(std::move(b));
  }
  move.AddBinding(InputBinding::Of("<Gamepad>/leftStick"));
  input.AddAction("Look", InputActionType::Vector2).AddBinding(InputBinding::Of("<Mouse>/delta"));

  auto buttons = [&](const char* name, std::initializer_list<const char*> paths) {
    auto& a = input.AddAction(name, InputActionType::Button);
    // Each path becomes a separate binding of the one action, so Sprint gets two.
    for (const char* p : paths) a.AddBinding(InputBinding::Of(p));
  };
  buttons("Sprint", {"<Keyboard>/leftShift", "<Keyboard>/rightShift"});
  buttons("Interact", {"<Keyboard>/e", "<Mouse>/leftButton"});
  buttons("Throw", {"<Keyboard>/q", "<Mouse>/rightButton"});
  // Digit keys 1 to 9 match the slot numbers, so key 4 drives "TasIV".
  for (int slot = 1; slot <= 9; ++slot) {
    const std::string path = fmt::format("<Keyboard>/{}", slot);
    buttons(TasActionName(slot), {path.c_str()});
  }
  input.AddAction("CycleTas", InputActionType::Value).AddBinding(InputBinding::Of("<Mouse>/scroll/y"));
  buttons("Pause", {"<Keyboard>/escape"});
  buttons("Fullscreen", {"<Keyboard>/f11"});
}

}  // namespace jm::platform
