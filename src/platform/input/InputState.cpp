/*
 * Keeps one frame's device state and answers what a control reads from it. BeginFrame comes first
 * and drops the last frame's edges and motion, then the setters record changes, then Read,
 * WentDown and WentUp look them up. Held flags, the mouse position and virtual values carry over
 * between frames.
 */
#include "platform/input/InputState.h"

#include <algorithm>

namespace jm::platform {

void InputState::BeginFrame() {
  keyDowns.fill(0);
  keyUps.fill(0);
  mouseDowns.fill(0);
  mouseUps.fill(0);
  mouseDelta = {0, 0};
  scroll = {0, 0};
  // Ended touches must go before the loop below, which would otherwise mark them Stationary and
  // keep them in the list.
  std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches) {
    t.phase = TouchPhase::Stationary;
    t.delta = {0, 0};
  }
}

bool InputState::AtRest() const {
  const auto none = [](const auto& flags) {
    for (const auto f : flags)
      if (f) return false;
    return true;
  };
  if (!touches.empty() || mouseDelta != Vec2(0, 0) || scroll != Vec2(0, 0)) return false;
  if (!none(keyHeld) || !none(keyDowns) || !none(keyUps)) return false;
  if (!none(mouseHeld) || !none(mouseDowns) || !none(mouseUps)) return false;
  for (const auto& [name, value] : virtualControls)
    if (value != Vec2(0, 0)) return false;
  return true;
}

void InputState::SetKey(Key key, bool down) {
  const int i = static_cast<int>(key);
  if (i <= 0 || i >= kKeyCount || keyHeld[i] == down) return;  // repeats change nothing
  keyHeld[i] = down;
  auto& edges = down ? keyDowns[i] : keyUps[i];
  // The count stops at 255 because a wrap to 0 would hide the edge. A press and release within one
  // frame leaves keyHeld false but both counts at 1, so a quick tap still shows.
  if (edges < 255) ++edges;
}

void InputState::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= kMouseButtons || mouseHeld[button] == down) return;
  mouseHeld[button] = down;
  auto& edges = down ? mouseDowns[button] : mouseUps[button];
  if (edges < 255) ++edges;
}

void InputState::ReleaseAll() {
  // Going through the setters gives held keys and buttons an up edge; those already up get none.
  for (int i = 1; i < kKeyCount; ++i) SetKey(static_cast<Key>(i), false);
  for (int b = 0; b < kMouseButtons; ++b) SetMouseButton(b, false);
  for (Touch& t : touches) t.phase = TouchPhase::Ended;
}

namespace {
Vec2 Pick(Vec2 v, const InputControl& c) {
  if (c.axis == 0) return {c.sign * v.x, 0};
  // A single axis is moved into x, where one-value readers look. For "/down" a scroll of (0, -2)
  // becomes 2, while (0, 3) becomes -3, which Read then raises to 0.
  if (c.axis == 1) return {c.sign * v.y, 0};
  return v;
}
}  // namespace

Vec2 InputState::Read(const InputControl& c) const {
  // Touch controls follow the first touch in the list. Once it has ended they read zero until
  // BeginFrame removes it, even if a second finger is down.
  const Touch* primary = touches.empty() || touches.front().phase == TouchPhase::Ended ? nullptr : &touches.front();
  switch (c.kind) {
    case ControlKind::Key: return {keyHeld[static_cast<int>(c.key)] ? 1.0f : 0.0f, 0};
    case ControlKind::MouseButton: return {mouseHeld[c.mouseButton] ? 1.0f : 0.0f, 0};
    case ControlKind::MouseDelta: return Pick(mouseDelta, c);
    case ControlKind::MouseScroll: {
      const Vec2 v = Pick(scroll, c);
      return c.positiveOnly ? Vec2{std::max(v.x, 0.0f), 0} : v;
    }
    case ControlKind::TouchPress: return {primary ? 1.0f : 0.0f, 0};
    case ControlKind::TouchPosition: return primary ? primary->position : Vec2{0, 0};
    // Touch deltas are y down, so y is negated to match the mouse's y up.
    case ControlKind::TouchDelta: return primary ? Pick({primary->delta.x, -primary->delta.y}, c) : Vec2{0, 0};
    case ControlKind::Virtual: {
      const auto it = virtualControls.find(c.path);
      return it == virtualControls.end() ? Vec2{0, 0} : it->second;
    }
  }
  return {0, 0};
}

bool InputState::WentDown(const InputControl& c) const {
  switch (c.kind) {
    case ControlKind::Key: return keyDowns[static_cast<int>(c.key)] > 0;
    case ControlKind::MouseButton: return mouseDowns[c.mouseButton] > 0;
    case ControlKind::TouchPress:
      return !touches.empty() && touches.front().phase == TouchPhase::Began;
    default: return false;
  }
}

bool InputState::WentUp(const InputControl& c) const {
  switch (c.kind) {
    case ControlKind::Key: return keyUps[static_cast<int>(c.key)] > 0;
    case ControlKind::MouseButton: return mouseUps[c.mouseButton] > 0;
    default: return false;
  }
}

}  // namespace jm::platform
