#pragma once
// What an action's callback receives: the phase that was reached and the value.
#include "platform/core/Math.h"

namespace jm::platform {

class InputAction;

// Started: the action left rest (a button went down, a stick left the centre).
// Performed: right after started, and again whenever a value changes while away from rest.
// Cancelled: back at rest (a button went up; a value action delivers (0, 0)).
enum class InputPhase { Waiting, Started, Performed, Cancelled };

struct InputContext {
  const InputAction* action = nullptr;
  InputPhase phase = InputPhase::Waiting;
  Vec2 value{0, 0};

  bool started() const { return phase == InputPhase::Started; }
  bool performed() const { return phase == InputPhase::Performed; }
  bool cancelled() const { return phase == InputPhase::Cancelled; }
  float ReadValue() const { return value.x; }
  Vec2 ReadVec2() const { return value; }
};

const char* ToString(InputPhase phase);

}  // namespace jm::platform
