#pragma once
// The raw state of every device for the current frame: what is held, what went
// down or up during the frame, motion and wheel accumulated over the frame, the
// touch list and the values of virtual (on-screen) controls.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputControl.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace jm::platform {

struct InputState {
  static constexpr int kMouseButtons = 3;

  std::array<bool, kKeyCount> keyHeld{};
  std::array<std::uint8_t, kKeyCount> keyDowns{}, keyUps{};
  std::array<bool, kMouseButtons> mouseHeld{};
  std::array<std::uint8_t, kMouseButtons> mouseDowns{}, mouseUps{};
  Vec2 mousePosition{0, 0};
  Vec2 mouseDelta{0, 0};  // y up
  Vec2 scroll{0, 0};      // notches, y up (away from the user)
  std::vector<Touch> touches;
  std::map<std::string, Vec2, std::less<>> virtualControls;

  // Clears what belongs to one frame: edges, motion, wheel, ended touches.
  void BeginFrame();
  void SetKey(Key key, bool down);
  void SetMouseButton(int button, bool down);
  // Releases every key, button and touch (focus lost): nothing stays stuck down.
  void ReleaseAll();
  // Nothing held, touched or moved and no edge: every control reads nothing.
  bool AtRest() const;

  Vec2 Read(const InputControl& control) const;
  bool WentDown(const InputControl& control) const;
  bool WentUp(const InputControl& control) const;
};

}  // namespace jm::platform
