#pragma once
// What drives an action: one control, or a 2D composite of four buttons (up,
// down, left, right; the result is clamped to length 1). The value is multiplied
// by `scale`, or by 1 while any of `fullScaleWith` is held (keyboard walking at
// 0.9 and sprinting at 1 with Shift, as a stick pushed to its rim does).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputControl.h"
#include "platform/input/InputState.h"

namespace jm::platform {

struct InputBinding {
  std::string description;  // the path, or "up/down/left/right" paths of a composite
  std::optional<InputControl> control;
  std::array<std::optional<InputControl>, 4> parts;  // composite: up, down, left, right
  float scale = 1.0f;
  std::vector<InputControl> fullScaleWith;

  bool composite() const { return !control.has_value(); }
  Vec2 Read(const InputState& state) const;
  // A button that went down during this frame (it may be up again already).
  bool WentDown(const InputState& state) const;
  // A button let go and pressed again during this frame.
  bool Repressed(const InputState& state) const;

  // Convenience for code-made bindings; asserts on a bad path.
  static InputBinding Of(const std::string& path, float scale = 1.0f);
  static InputBinding Composite(const std::string& up, const std::string& down, const std::string& left,
                                const std::string& right, float scale = 1.0f);
};

}  // namespace jm::platform
