/*
 * Empties SDL's event queue on each Pump call and routes what it finds. Quit, window and app
 * lifecycle events go to the window; the rest become key, mouse, scroll or touch input for the
 * current Input. That Input may be absent: window events are still handled then, and device events
 * are dropped. In phone mode MouseAsFinger sees device events first, and those it claims go no
 * further.
 */
#include "platform/window/SdlEventPump.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/window/SdlWindow.h"

namespace jm::platform {

Key SdlEventPump::KeyFromScancode(int sc) {
  // The range mappings hold only while Key lists its letters, Digit1 to Digit9 and F1 to F12 in
  // unbroken runs, in SDL's order. SDL_SCANCODE_C is 2 past A, so it becomes Key::A + 2.
  auto offset = [](Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); };
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return offset(Key::A, sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return offset(Key::Digit1, sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return offset(Key::F1, sc - SDL_SCANCODE_F1);
  switch (sc) {
    // SDL places 0 after 9, outside the range tested above, so it needs its own case.
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_AC_BACK: return Key::Escape;  // the phone's back button
    case SDL_SCANCODE_RETURN: return Key::Enter;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    default: return Key::None;
  }
}

namespace {
void WindowEvent(SdlWindow& window, const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: window.NoteResized(e.data1, e.data2); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: window.NoteFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      window.NoteFocus(false);
      if (Input* input = Input::Current()) input->FeedReleaseAll();  // no key stays stuck down
      break;
    case SDL_WINDOWEVENT_MINIMIZED: window.NoteMinimized(true); break;
    // Either event means that the window can be seen again, so both end the minimised state.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: window.NoteMinimized(false); break;
    default: break;
  }
}

// --phone: the left button is a finger on the screen; the mouse is nothing else.
constexpr std::int64_t kMouseFinger = -1000;
// Returns true when the event is used up, which makes DeviceEvent stop.
bool MouseAsFinger(SdlWindow& window, Input& input, const SDL_Event& e) {
  if (!window.phoneMode()) return false;
  if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
      input.FeedTouch(kMouseFinger, e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                      {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
    // Claimed even when nothing was fed, so that right clicks and the mouse events SDL makes from
    // touches do not reach the mouse code either.
    return true;
  }
  if (e.type == SDL_MOUSEMOTION) {
    // Movement counts only while the left button is held, since a finger off the screen has no
    // position.
    if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
      input.FeedTouch(kMouseFinger, TouchPhase::Moved, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
    return true;
  }
  // The wheel is swallowed in phone mode; keys and real touches return false and are handled as
  // usual.
  return e.type == SDL_MOUSEWHEEL;
}

int MouseButton(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; }

void DeviceEvent(SdlWindow& window, Input& input, const SDL_Event& e) {
  const bool pointer = !window.mouseCaptured();  // a captured mouse looks; it points at nothing
  const Vec2 size = window.size();
  if (MouseAsFinger(window, input, e)) return;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Repeats are skipped, so a held key gives one press. Unmapped scancodes are still fed, as
      // Key::None.
      if (!e.key.repeat) input.FeedKey(SdlEventPump::KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as touches
      input.FeedMouseMotion({e.motion.x, e.motion.y}, {e.motion.xrel, e.motion.yrel}, pointer);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Buttons other than left, right and middle map to -1 and are dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID || MouseButton(e.button.button) < 0) break;
      input.FeedMouseButton(MouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, {e.button.x, e.button.y},
                            pointer);
      break;
    case SDL_MOUSEWHEEL: {
      // SDL marks reversed ("natural") scrolling as flipped; the factor of -1 turns the values
      // back.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.FeedScroll({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
      // SDL gives finger positions as fractions of the window, usually 0 to 1. They are scaled to
      // the units of size(), as mouse positions are: 0.5 across a window 800 wide becomes 400.
      input.FeedTouch(static_cast<std::int64_t>(e.tfinger.fingerId), phase, {e.tfinger.x * size.x, e.tfinger.y * size.y});
      break;
    }
    default: break;
  }
}
}  // namespace

void SdlEventPump::Pump(SdlWindow& window) {
  SDL_Event e;
  Input* input = Input::Current();
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      Log::Info("Window: closed by the user");
      // This only raises the signal; the loop goes on to handle the events still queued.
      window.onQuitRequested.Raise();
    } else if (e.type == SDL_WINDOWEVENT) {
      WindowEvent(window, e.window);
    } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
      // The phone's app lifecycle: handled here, on the game's thread, before
      // SDL holds the loop still for as long as the app stays in the background.
      if (input) input->FeedReleaseAll();
      window.NoteBackground(true);
    } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
      window.NoteBackground(false);
    } else if (e.type == SDL_APP_TERMINATING) {
      window.NoteTerminating();
    } else if (input) {
      DeviceEvent(window, *input, e);
    }
  }
}

}  // namespace jm::platform
