#include "app/Backends.h"

#include <memory>

#include "app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/OffscreenGlWindow.h"
#include "platform/window/Window.h"

namespace jm {

int InstallBackends(platform::Engine& engine, const CommandLine& cl) {
  if (!cl.headless) platform::Log::Warning("No window backend is built in yet; running headless");
  // Renderer: GL when the run's window has a context, else headless. Until the
  // window backend makes one, --offscreen gets an offscreen GL context here.
  static std::unique_ptr<platform::OffscreenGlWindow> offscreen;
  if (cl.offscreen && !platform::Window::Current()) {
    offscreen = std::make_unique<platform::OffscreenGlWindow>(1280, 720);
    if (offscreen->ok()) platform::Window::SetCurrent(offscreen.get());
  }
  auto& renderer = engine.AddService<platform::Renderer>(cl.headless ? nullptr : platform::Window::Current());
  if (cl.screenshot) renderer.RequestScreenshot(*cl.screenshot);
  return 0;
}

}  // namespace jm
