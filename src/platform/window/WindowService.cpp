/*
 * Drives the window it owns through each frame: events and the clear at the start, the fullscreen
 * action on update, then screenshot, swap and wait at the end. Both the quit request and the
 * system's ending of the app become Engine's Quit(0). With presents_ off, neither the screenshot
 * nor the swap happens here, but the pacing still does.
 */
#include "platform/window/WindowService.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/window/SdlWindow.h"

namespace jm::platform {

namespace {
constexpr Color kNightClear{0.02f, 0.02f, 0.05f, 1};
constexpr int kFallbackFps = 60;
}  // namespace

WindowService::WindowService(std::unique_ptr<Window> window) : window_(std::move(window)) {
  Window::SetCurrent(window_.get());
  window_->onQuitRequested.Add([] {
    if (Engine::HasCurrent()) Engine::Current().Quit(0);
  });
  // The system ending the app is a normal quit too: the quit hooks save.
  window_->onTerminating.Add([] {
    if (Engine::HasCurrent()) Engine::Current().Quit(0);
  });
}

WindowService::~WindowService() {
  if (Window::Current() == window_.get()) Window::SetCurrent(nullptr);
}

// The first matching case wins: a minimised window with a target of 120 is paced to 15, not 120.
// An explicit target also wins over vsync.
int WindowService::PacingFps() const {
  if (window_->mode() != WindowMode::Windowed) return 0;  // offscreen and headless runs go as fast as they can
  if (window_->minimized() || window_->inBackground()) return kMinimizedFps;
  if (window_->targetFrameRate() > 0) return window_->targetFrameRate();
  const auto* sdl = dynamic_cast<const SdlWindow*>(window_.get());
  if (sdl && sdl->swapWaitsForDisplay()) return 0;
  return sdl ? sdl->refreshRate() : kFallbackFps;
}

void WindowService::OnBeginFrame() {
  window_->PollEvents();
  if (clearsFrame_) window_->ClearFrame(kNightClear);
}

void WindowService::OnUpdate(double /*dt*/) {
  Input* input = Input::Current();
  const InputAction* toggle = input ? input->FindAction("Fullscreen") : nullptr;
  if (toggle && toggle->WasPressedThisFrame()) window_->ToggleFullscreen();
}

bool WindowService::IsLastFrame() const {
  if (!Engine::HasCurrent()) return false;
  Engine& engine = Engine::Current();
  const auto max = engine.config().maxFrames;
  return engine.quitRequested() || (max && engine.clock().frame() >= max);
}

void WindowService::TakeScreenshot() {
  if (!screenshotPath_ || screenshotTaken_) return;
  // Set before the attempt, so a failed read is not tried again in OnQuit.
  screenshotTaken_ = true;
  Screenshot::Image image;
  // The renderer is asked first; the window's own pixels are read only if that fails.
  if (!Screenshot::ReadWithRenderer(image) && !window_->ReadPixels(image)) {
    Log::Warning("Screenshot: nothing is drawn in a headless run; {} not written", screenshotPath_->string());
    return;
  }
  Screenshot::WritePng(*screenshotPath_, image);
}

void WindowService::OnEndFrame() {
  if (presents_) {
    if (IsLastFrame()) TakeScreenshot();  // before presenting: the back buffer still holds the frame
    window_->SwapBuffers();
  }
  // Worked out anew each frame, so minimising or a new target counts from the next wait.
  pacer_.SetTargetFps(PacingFps());
  pacer_.Wait();
}

void WindowService::OnSceneUnloading(Scene& /*scene*/) {
  window_->ClearPointerNeeds();  // the panels that needed the pointer are going
}

void WindowService::OnQuit() {
  // Catches a quit that IsLastFrame had not seen by the end of a frame; after an earlier attempt
  // it does nothing.
  if (presents_) TakeScreenshot();
}

}  // namespace jm::platform
