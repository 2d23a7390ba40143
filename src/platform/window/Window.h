#pragma once
// The program's window and its GL context. Backends: SDL (a real window, or
// SDL's offscreen driver for rendering with no display) and headless (no window,
// no GL: the size is kept so that layout still works).
//
// Contract: size() is the logical size in window coordinates (the coordinates of
// pointer events) and is never below 1x1; pixelSize() is the drawable size in
// pixels (larger on high-DPI screens). The signals are raised while the window
// service pumps events at the start of a frame.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Signal.h"
#include "platform/window/Screenshot.h"

namespace jm::platform {

enum class WindowMode { Headless, Offscreen, Windowed };

struct WindowConfig {
  int width = 1280;
  int height = 720;
  std::string title = "Jaga Malam";
  bool fullscreen = false;
  bool vsync = true;
  int targetFrameRate = 0;  // 0: vsync paces (or 60 when vsync is unavailable)
  bool onlyGles = false;    // skip desktop GL: the phone's OpenGL ES 3.0 context
  bool fitToDisplay = false;  // shrink a window too large for the screen, keeping its shape
};

class Window {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  Window();
  virtual ~Window();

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
  // Pumps the desktop's events: device input goes to Input::Current(), window
  // events to the signals below.
  virtual void PollEvents() {}
  virtual void SwapBuffers() {}
  // Clears the frame's colour (a frame no renderer draws is not left undefined).
  virtual void ClearFrame(const Color& /*color*/) {}
  // Reads the frame drawn so far (before SwapBuffers); false without GL.
  virtual bool ReadPixels(Screenshot::Image& /*out*/) { return false; }
  virtual void SetTitle(const std::string& /*title*/) {}
  // A size below 1x1 is refused with a log line; the default size is used instead.
  virtual void SetSize(int /*width*/, int /*height*/) {}
  virtual void SetFullscreen(bool /*on*/) {}
  virtual bool fullscreen() const { return false; }
  void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
  virtual void SetVSync(bool /*on*/) {}
  virtual bool vsync() const { return false; }
  // Frames per second to pace to; 0 or less: unlimited (or vsync).
  virtual void SetTargetFrameRate(int /*fps*/) {}
  virtual int targetFrameRate() const { return 0; }
  // First-person look: hide and capture the mouse. The capture is held back while
  // any owner needs the pointer (an open panel), while unfocused and while minimised.
  virtual void SetMouseCaptured(bool /*captured*/) {}
  virtual bool mouseCaptured() const { return false; }
  void SetPointerNeeded(const void* owner, bool needed);
  bool pointerNeeded() const { return !pointerOwners_.empty(); }
  void ClearPointerNeeds();
  // Opens an http(s) link with the desktop's opener; other schemes are refused (logged).
  virtual bool OpenLink(const std::string& url) = 0;

  // Phone play on the desktop (--phone; always on the phone): the mouse acts as
  // one finger (never captured), the on-screen controls show, and the interface
  // keeps `safeInset` logical pixels clear on each short side of the screen
  // (a camera cut-out).
  void SetPhoneMode(bool on, float safeInset);
  bool phoneMode() const { return phoneMode_; }
  float safeInset() const { return safeInset_; }

  bool focused() const { return focused_; }
  bool minimized() const { return minimized_; }
  // The phone sent the app to the background (home button, a call): it may be
  // killed there without another word, so whatever matters is saved now.
  bool inBackground() const { return inBackground_; }

  Signal<bool> onFocusChanged;   // true: gained
  Signal<bool> onMinimized;      // true: minimised
  Signal<bool> onBackground;     // true: going to the background; false: back in front
  Signal<> onTerminating;        // the system ends the app now: save, then nothing more
  Signal<Vec2> onResized;        // new logical size
  Signal<> onQuitRequested;

  // A usable size: anything below 1x1 (or absurdly large) logs and gives the default.
  static Vec2 UsableSize(int width, int height, const char* what);

 protected:
  // Backends report what happened; these update the state and raise the signals.
  void ReportFocus(bool gained);
  void ReportMinimized(bool minimized);
  void ReportBackground(bool background);
  void ReportTerminating();
  // Re-applies the mouse capture after the conditions changed.
  virtual void UpdateMouseCapture() {}
  // Logs "Pointer free" / "Pointer captured" when mouseCaptured() changed.
  void LogPointerMode();

 private:
  // A few panels at most; a kept list, so opening and closing them allocates nothing.
  std::vector<const void*> pointerOwners_;
  bool focused_ = true;
  bool minimized_ = false;
  bool inBackground_ = false;
  bool phoneMode_ = false;
  float safeInset_ = 0;
  int loggedCaptured_ = -1;  // -1: not logged yet
};

}  // namespace jm::platform
