#pragma once
// A Window with a GL 3.3 core context on SDL's offscreen driver: no display
// needed. Render tests and benchmarks draw into it; the game's own windows
// come from the window backend.
#include <string>

#include "platform/window/Window.h"

struct SDL_Window;

namespace jm::platform {

class OffscreenGlWindow : public Window {
 public:
  OffscreenGlWindow(int width, int height);
  ~OffscreenGlWindow() override;
  OffscreenGlWindow(const OffscreenGlWindow&) = delete;
  OffscreenGlWindow& operator=(const OffscreenGlWindow&) = delete;

  // False (logged) when no context could be made.
  bool ok() const { return context_ != nullptr; }
  // Pretends the window was resized or minimised (0 x 0), or the context lost.
  void SetPixelSize(int width, int height) { w_ = width, h_ = height; }
  void SetContextLost(bool lost) { lost_ = lost; }

  WindowMode mode() const override { return WindowMode::Offscreen; }
  Vec2 size() const override { return {static_cast<float>(w_), static_cast<float>(h_)}; }
  Vec2 pixelSize() const override { return size(); }
  bool hasGL() const override { return context_ != nullptr && !lost_; }
  void SwapBuffers() override;
  bool OpenLink(const std::string& url) override;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int w_, h_;
  bool lost_ = false;
};

}  // namespace jm::platform
