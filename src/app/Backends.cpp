#include "app/Backends.h"

#include "app/CommandLine.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/SdlWindow.h"
#include "platform/window/WindowService.h"

namespace jm {

using namespace jm::platform;

namespace {
// --headless: a window that keeps a size; --offscreen: GL with no display; else a desktop window.
int InstallWindow(Engine& engine, const CommandLine& cl) {
  std::unique_ptr<Window> window;
  if (cl.headless) {
    window = std::make_unique<HeadlessWindow>();
  } else {
    std::string error;
    const WindowMode mode = cl.offscreen ? WindowMode::Offscreen : WindowMode::Windowed;
    window = SdlWindow::Open(mode, WindowConfig{}, error);
    if (!window) {
      Log::Error("Window: {}", error);
      return 1;
    }
  }
  auto& service = engine.AddService<WindowService>(std::move(window));
  if (cl.screenshot) service.SetScreenshotPath(*cl.screenshot);
  return 0;
}

int InstallInput(Engine& engine, const CommandLine& cl) {
  auto& input = engine.AddService<Input>();
  input.LoadBindings(RuntimePath("data/input_bindings.json"));
  if (!cl.inputFile) return 0;
  std::string error;
  if (!input.LoadScript(*cl.inputFile, error)) {
    Log::Error("Input: {}", error);
    return 2;
  }
  input.SetTraceActions(true);
  Log::Info("Input: scripted input from {}", *cl.inputFile);
  return 0;
}
}  // namespace

int InstallBackends(Engine& engine, const CommandLine& cl) {
  // The window comes first: it pumps the desktop's events before input reads them.
  if (const int code = InstallWindow(engine, cl)) return code;
  if (const int code = InstallInput(engine, cl)) return code;

  // Renderer: GL on the window's context, else headless (frame state only). It
  // clears and fills the default framebuffer, which the window presents and
  // reads for --screenshot.
  engine.AddService<Renderer>(Window::Current());
  if (auto* ws = engine.GetService<WindowService>(); ws && Window::Current() && Window::Current()->hasGL())
    ws->SetClearsFrame(false);

  // Headless and offscreen runs never touch a sound device.
  AudioConfig audio;
  audio.backend = cl.headless || cl.offscreen ? AudioBackendKind::Headless : AudioBackendKind::Device;
  engine.AddService<Audio>(audio);
  return 0;
}

}  // namespace jm
