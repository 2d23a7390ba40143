/*
 * Computes what one binding contributes to its action from the current input state, and builds
 * bindings from control paths in code. InputAction::Update uses Read for the value, and WentDown
 * and Repressed to notice presses that begin or end within a frame.
 */
#include "platform/input/InputBinding.h"

#include <cassert>

namespace jm::platform {

namespace {
InputControl MustParse(const std::string& path) {
  std::string error;
  auto c = InputControl::Parse(path, error);
  assert(c && "bad control path in code");
  return c ? *c : InputControl{};
}
}  // namespace

Vec2 InputBinding::Read(const InputState& state) const {
  Vec2 v{0, 0};
  if (control) {
    v = state.Read(*control);
  } else {
    auto held = [&](int i) { return parts[i] && state.Read(*parts[i]).x > 0.5f ? 1.0f : 0.0f; };
    // Opposite keys cancel out. Up and right give (1, 1), cut to about (0.71, 0.71), so diagonals
    // are no faster; a scale of 0.9 then makes the length 0.9.
    v = {held(3) - held(2), held(0) - held(1)};
    const float len = glm::length(v);
    if (len > 1) v /= len;
  }
  float s = scale;
  for (const InputControl& c : fullScaleWith)
    if (state.Read(c).x > 0.5f) s = 1.0f;
  return v * s;
}

bool InputBinding::WentDown(const InputState& state) const {
  if (control) return control->IsButton() && state.WentDown(*control);
  for (const auto& p : parts)
    if (p && state.WentDown(*p)) return true;
  return false;
}

bool InputBinding::Repressed(const InputState& state) const {
  // A tap from rest also passes this test; it means a new press only because Update asks while the
  // action is already active.
  return control && control->IsButton() && state.WentDown(*control) && state.WentUp(*control);
}

InputBinding InputBinding::Of(const std::string& path, float scale) {
  InputBinding b;
  b.description = path;
  b.control = MustParse(path);
  b.scale = scale;
  return b;
}

InputBinding InputBinding::Composite(const std::string& up, const std::string& down, const std::string& left,
                                     const std::string& right, float scale) {
  InputBinding b;
  b.description = up + "/" + down + "/" + left + "/" + right;
  b.parts = {MustParse(up), MustParse(down), MustParse(left), MustParse(right)};
  b.scale = scale;
  return b;
}

}  // namespace jm::platform
