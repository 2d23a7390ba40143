#pragma once
// Set-up shared by the window tests: engine and window configs and a real
// window on the offscreen driver, which needs no display, so these run anywhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/window/SdlWindow.h"

namespace jm::test {

inline platform::EngineConfig Frames(std::uint64_t n) {
  platform::EngineConfig c;
  c.maxFrames = n;
  return c;
}

inline platform::WindowConfig Sized(int w, int h) {
  platform::WindowConfig c;
  c.width = w;
  c.height = h;
  return c;
}

inline std::unique_ptr<platform::SdlWindow> OpenOffscreen(platform::WindowConfig config = {}) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  auto w = platform::SdlWindow::Open(platform::WindowMode::Offscreen, config, error);
  EXPECT_TRUE(w) << error;
  return w;
}

}  // namespace jm::test
