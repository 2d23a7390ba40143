#pragma once
// The program's window and its GL context. Backends: SDL (a real window, or
// SDL's offscreen driver for rendering with no display) and headless (no window,
// no GL: the size is kept so that layout still works).
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Signal.h"

namespace jm::platform {

enum class WindowMode { Headless, Offscreen, Windowed };

class Window {
 public:
  virtual ~Window() = default;

  // The window of this run, or null before one is installed.
  static Window* Current();
  static void SetCurrent(Window* w);

  virtual WindowMode mode() const = 0;
  // Logical size in points and the drawable size in pixels (high-DPI aware).
  virtual Vec2 size() const = 0;
  virtual Vec2 pixelSize() const = 0;
  virtual float dpiScale() const { return pixelSize().x / (size().x > 0 ? size().x : 1); }
  // True when a GL context exists and is current (not in headless runs).
  virtual bool hasGL() const = 0;
  virtual void SwapBuffers() {}
  virtual void SetTitle(const std::string& /*title*/) {}
  virtual void SetFullscreen(bool /*on*/) {}
  virtual bool fullscreen() const { return false; }
  virtual void SetVSync(bool /*on*/) {}
  // Frames per second to pace to; 0 or less: unlimited (or vsync).
  virtual void SetTargetFrameRate(int /*fps*/) {}
  // First-person look: hide and capture the mouse (released while a panel needs it).
  virtual void SetMouseCaptured(bool /*captured*/) {}
  virtual bool mouseCaptured() const { return false; }
  // Opens an http(s) link with the desktop's opener; other schemes are refused (logged).
  virtual bool OpenLink(const std::string& url) = 0;

  Signal<bool> onFocusChanged;   // true: gained
  Signal<bool> onMinimized;      // true: minimised
  Signal<Vec2> onResized;        // new logical size
  Signal<> onQuitRequested;
};

}  // namespace jm::platform
