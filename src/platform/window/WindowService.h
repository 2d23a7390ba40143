#pragma once
// Runs the window in the frame: pumps its events at the start of the frame
// (before the input service reads them), turns the close button and the
// system ending the app into a normal quit, toggles fullscreen on the "Fullscreen" action (F11), and at the end of
// the frame takes the screenshot of the last frame, presents it and paces the
// loop (vsync, or the target frame rate; slowly while minimised). The renderer
// draws in OnRender, between the two.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/core/Service.h"
#include "platform/window/FramePacer.h"
#include "platform/window/Window.h"

namespace jm::platform {

class WindowService : public Service {
 public:
  static constexpr int kMinimizedFps = 15;

  // Installs the window as Window::Current() for its lifetime.
  explicit WindowService(std::unique_ptr<Window> window);
  ~WindowService() override;

  Window& window() { return *window_; }
  // Where the last frame's PNG goes (--screenshot).
  void SetScreenshotPath(std::filesystem::path path) { screenshotPath_ = std::move(path); }
  // Clears every frame before anything draws (for runs with no renderer).
  void SetClearsFrame(bool on) { clearsFrame_ = on; }
  // Off when the renderer presents its frames (and writes the screenshot) itself.
  void SetPresents(bool on) { presents_ = on; }
  // The rate the loop is paced to now (0: unpaced, or paced by vsync).
  int PacingFps() const;

  void OnBeginFrame() override;
  void OnUpdate(double dt) override;
  void OnEndFrame() override;
  void OnSceneUnloading(Scene& scene) override;
  void OnQuit() override;

 private:
  bool IsLastFrame() const;
  void TakeScreenshot();

  std::unique_ptr<Window> window_;
  std::optional<std::filesystem::path> screenshotPath_;
  bool screenshotTaken_ = false;
  bool clearsFrame_ = true;
  bool presents_ = true;
  FramePacer pacer_;
};

}  // namespace jm::platform
