#pragma once
// No window and no GL: keeps a size so that layout works, and the state the
// game sets (fullscreen, vsync, frame rate, capture) so that it reads back.
// Links are checked but not opened: a headless run has no desktop.
#include "platform/window/Window.h"

namespace jm::platform {

class HeadlessWindow : public Window {
 public:
  explicit HeadlessWindow(int width = kDefaultWidth, int height = kDefaultHeight);

  WindowMode mode() const override { return WindowMode::Headless; }
  Vec2 size() const override { return size_; }
  Vec2 pixelSize() const override { return size_; }
  bool hasGL() const override { return false; }
  void SetSize(int width, int height) override;
  void SetFullscreen(bool on) override { fullscreen_ = on; }
  bool fullscreen() const override { return fullscreen_; }
  void SetVSync(bool on) override { vsync_ = on; }
  bool vsync() const override { return vsync_; }
  void SetTargetFrameRate(int fps) override { targetFps_ = fps > 0 ? fps : 0; }
  int targetFrameRate() const override { return targetFps_; }
  void SetMouseCaptured(bool captured) override {
    wantCapture_ = captured;
    LogPointerMode();
  }
  bool mouseCaptured() const override { return wantCapture_ && !pointerNeeded() && focused() && !minimized(); }
  bool OpenLink(const std::string& url) override;

  // Tests stand in for the desktop: focus, minimise and close as a user would.
  void SimulateFocus(bool gained) { ReportFocus(gained); }
  void SimulateMinimized(bool minimized) { ReportMinimized(minimized); }
  void SimulateCloseButton() { onQuitRequested.Raise(); }

 private:
  Vec2 size_;
  bool fullscreen_ = false;
  bool vsync_ = false;
  int targetFps_ = 0;
  bool wantCapture_ = false;
};

}  // namespace jm::platform
