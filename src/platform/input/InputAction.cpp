/*
 * Turns the bindings' values into an action's value, its pressed and released flags and its phase
 * signals. Update picks the strongest source, decides whether the action is away from rest and
 * compares that with active_ from the last update. Rest is the shared way back to rest, used by
 * Update and Reset.
 */
#include "platform/input/InputAction.h"

namespace jm::platform {

const char* ToString(InputPhase phase) {
  switch (phase) {
    case InputPhase::Waiting: return "waiting";
    case InputPhase::Started: return "started";
    case InputPhase::Performed: return "performed";
    case InputPhase::Cancelled: return "cancelled";
  }
  return "?";
}

namespace {
constexpr float kPressPoint = 0.5f;

// The strongest source wins when several drive one action.
Vec2 Strongest(Vec2 a, Vec2 b) { return glm::dot(b, b) > glm::dot(a, a) ? b : a; }
}  // namespace

void InputAction::Raise(InputPhase phase, Vec2 value) {
  const InputContext ctx{this, phase, value};
  if (phase == InputPhase::Started) onStarted.Raise(ctx);
  else if (phase == InputPhase::Performed) onPerformed.Raise(ctx);
  else if (phase == InputPhase::Cancelled) onCancelled.Raise(ctx);
}

void InputAction::Update(const InputState& state) {
  pressedThisFrame_ = releasedThisFrame_ = false;
  Vec2 v = direct_;
  bool tapped = false, repressed = false;
  // All bindings are read, as a later one may be stronger: (0.6, 0.7) beats (0.8, 0) because 0.85
  // exceeds 0.64. On a tie the earlier source stays.
  for (const InputBinding& b : bindings_) {
    v = Strongest(v, b.Read(state));
    tapped = tapped || b.WentDown(state);
    repressed = repressed || b.Repressed(state);
  }
  if (type_ == InputActionType::Value) v.y = 0;
  const bool now = type_ == InputActionType::Button ? glm::length(v) >= kPressPoint : (v.x != 0 || v.y != 0);
  // A button's value is exactly 1 or 0, so a trigger moving from 0.6 to 0.8 raises no further
  // performed.
  if (type_ == InputActionType::Button) v = now ? Vec2{1, 0} : Vec2{0, 0};

  if (!active_ && now) {
    active_ = true;
    // State is stored before the signals, so handlers that poll the action see the new value.
    value_ = v;
    pressedThisFrame_ = true;
    Raise(InputPhase::Started, v);
    Raise(InputPhase::Performed, v);
  } else if (active_ && !now) {
    Rest();
  } else if (active_ && repressed && type_ == InputActionType::Button) {
    // Let go and pressed again within one frame: a new press.
    pressedThisFrame_ = releasedThisFrame_ = true;
    Raise(InputPhase::Cancelled, {0, 0});
    Raise(InputPhase::Started, v);
    Raise(InputPhase::Performed, v);
  } else if (active_ && v != value_) {
    value_ = v;
    Raise(InputPhase::Performed, v);
  } else if (!active_ && tapped && type_ == InputActionType::Button) {
    // Down and up again within one frame: the press still counts.
    pressedThisFrame_ = releasedThisFrame_ = true;
    // active_ and value_ stay at rest here: IsPressed remains false, and only the edge flags and
    // the signals show the tap.
    Raise(InputPhase::Started, {1, 0});
    Raise(InputPhase::Performed, {1, 0});
    Raise(InputPhase::Cancelled, {0, 0});
  }
}

void InputAction::Reset() {
  // Bindings are untouched, so a key still held starts the action again at the next Update.
  direct_ = {0, 0};
  Rest();
}

void InputAction::Rest() {
  // Without this test an action at rest would raise cancelled with no start before it.
  if (!active_) return;
  active_ = false;
  value_ = {0, 0};
  releasedThisFrame_ = true;
  Raise(InputPhase::Cancelled, {0, 0});
}

}  // namespace jm::platform
