#pragma once
// A window with an OpenGL context through SDL: a real desktop window, or SDL's
// offscreen driver (rendering and read-back with no display at all). Asks for
// OpenGL 3.3 core and falls back to OpenGL ES 3.0.
#include <memory>
#include <string>

#include "platform/window/LinkOpener.h"
#include "platform/window/Window.h"

struct SDL_Window;

namespace jm::platform {

class SdlWindow : public Window {
 public:
  // Opens the window and its context; nothing (with error set to one line) when
  // there is no display or no usable GL. mode is Windowed or Offscreen.
  static std::unique_ptr<SdlWindow> Open(WindowMode mode, const WindowConfig& config, std::string& error);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  WindowMode mode() const override { return mode_; }
  Vec2 size() const override { return size_; }
  Vec2 pixelSize() const override;
  bool hasGL() const override { return context_ != nullptr; }
  void PollEvents() override;
  void SwapBuffers() override;
  bool ReadPixels(Screenshot::Image& out) override;
  void SetTitle(const std::string& title) override;
  void SetSize(int width, int height) override;
  void SetFullscreen(bool on) override;
  bool fullscreen() const override { return fullscreen_; }
  void SetVSync(bool on) override;
  bool vsync() const override { return vsync_; }
  void SetTargetFrameRate(int fps) override { targetFps_ = fps > 0 ? fps : 0; }
  int targetFrameRate() const override { return targetFps_; }
  void SetMouseCaptured(bool captured) override;
  bool mouseCaptured() const override { return captured_; }
  bool OpenLink(const std::string& url) override;

  bool isGles() const { return gles_; }
  const std::string& glVersion() const { return glVersion_; }
  // Whether swapping waits for the display (vsync on and granted by the driver).
  bool swapWaitsForDisplay() const { return vsync_ && vsyncGranted_; }
  // The display's refresh rate, or 60 when unknown.
  int refreshRate() const;
  void ClearFrame(const Color& color) override;
  // GL entry points for the renderer (null when unknown or without a context).
  static void* GetProcAddress(const char* name);

  // Called by the event pump.
  void NoteResized(int width, int height);
  void NoteFocus(bool gained) { ReportFocus(gained); }
  void NoteMinimized(bool minimized) { ReportMinimized(minimized); }
  void NoteBackground(bool background) { ReportBackground(background); }
  void NoteTerminating() { ReportTerminating(); }

 protected:
  void UpdateMouseCapture() override;

 private:
  SdlWindow(WindowMode mode, const WindowConfig& config);
  bool Create(std::string& error);

  WindowMode mode_;
  WindowConfig config_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  Vec2 size_;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool vsyncGranted_ = false;
  int targetFps_ = 0;
  bool wantCapture_ = false;
  bool captured_ = false;
  bool gles_ = false;
  std::string glVersion_;
  LinkOpener opener_;
};

}  // namespace jm::platform
