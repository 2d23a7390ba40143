/*
 * Holds the state that the window backends share: focus, minimising, background, phone mode and
 * the owners that need the pointer. A report that changes nothing is dropped; otherwise the new
 * value is stored, UpdateMouseCapture re-applies the capture, and the signal comes last, so
 * listeners see the new state. The current window is a bare pointer that owns nothing.
 */
#include "platform/window/Window.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace jm::platform {

namespace {
Window* g_window = nullptr;
constexpr int kMaxSide = 16384;
}  // namespace

Window::Window() { pointerOwners_.reserve(16); }

Window::~Window() {
  // Clears only its own entry: destroying an older window leaves a newer current one in place.
  if (g_window == this) g_window = nullptr;
}

Window* Window::Current() { return g_window; }
void Window::SetCurrent(Window* w) { g_window = w; }

Vec2 Window::UsableSize(int width, int height, const char* what) {
  // One bad side replaces both: 0x900 gives 1280x720, while 16384x1 passes because the limits are
  // inclusive.
  if (width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide)
    return {static_cast<float>(width), static_cast<float>(height)};
  Log::Warning("Window: {} size {}x{} is not usable; using {}x{}", what, width, height, kDefaultWidth, kDefaultHeight);
  return {static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
}

void Window::SetPointerNeeded(const void* owner, bool needed) {
  const bool before = pointerNeeded();
  const auto it = std::find(pointerOwners_.begin(), pointerOwners_.end(), owner);
  if (needed && it == pointerOwners_.end()) pointerOwners_.push_back(owner);
  if (!needed && it != pointerOwners_.end()) pointerOwners_.erase(it);
  // Only the first owner in and the last one out change the capture; a second panel opening makes
  // no difference.
  if (before != pointerNeeded()) UpdateMouseCapture();
  LogPointerMode();
}

void Window::ClearPointerNeeds() {
  if (pointerOwners_.empty()) return;
  pointerOwners_.clear();
  UpdateMouseCapture();
  LogPointerMode();
}

void Window::LogPointerMode() {
  const int captured = mouseCaptured() ? 1 : 0;
  if (captured == loggedCaptured_) return;
  // A pointer that starts free is stored without a line (-1 becomes 0); a later capture and
  // release are both logged.
  if (loggedCaptured_ >= 0 || captured) {
    if (captured) Log::Info("Pointer captured");
    else Log::Info("Pointer free");
  }
  loggedCaptured_ = captured;
}

void Window::ReportFocus(bool gained) {
  if (focused_ == gained) return;
  focused_ = gained;
  UpdateMouseCapture();
  LogPointerMode();
  onFocusChanged.Raise(gained);
}

void Window::ReportMinimized(bool minimized) {
  if (minimized_ == minimized) return;
  minimized_ = minimized;
  UpdateMouseCapture();
  LogPointerMode();
  onMinimized.Raise(minimized);
}

void Window::SetPhoneMode(bool on, float safeInset) {
  phoneMode_ = on;
  safeInset_ = on && safeInset > 0 ? safeInset : 0;
  UpdateMouseCapture();
  LogPointerMode();
}

void Window::ReportBackground(bool background) {
  if (inBackground_ == background) return;
  inBackground_ = background;
  Log::Info("Window: the app went to the {}", background ? "background" : "foreground");
  UpdateMouseCapture();
  onBackground.Raise(background);
}

void Window::ReportTerminating() {
  Log::Info("Window: the system is ending the app");
  onTerminating.Raise();
}

}  // namespace jm::platform
