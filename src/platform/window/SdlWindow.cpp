/*
 * Open checks for a display, picks SDL's video driver, starts the video system and lets Create
 * make the window and its GL context. The size, fullscreen, vsync and capture states are then kept
 * in members, which the setters and the event pump's Note calls update. The mouse capture asked
 * for and the capture in force are stored apart, and UpdateMouseCapture works out the second from
 * the first. GL functions are looked up by name where they are used.
 */
#include "platform/window/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/window/SdlEventPump.h"

namespace jm::platform {

namespace {
// The few GL names we use here; the renderer brings its own loader.
constexpr unsigned kGlVersion = 0x1F02, kGlRenderer = 0x1F01;
constexpr unsigned kGlRgba = 0x1908, kGlUnsignedByte = 0x1401, kGlPackAlignment = 0x0D05;
constexpr unsigned kGlColorBufferBit = 0x4000;
using GetStringFn = const unsigned char* (*)(unsigned);
using ReadPixelsFn = void (*)(int, int, int, int, unsigned, unsigned, void*);
using PixelStoreiFn = void (*)(unsigned, int);
using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned);

// The result may be null, so callers test it before calling through it.
template <typename F>
F Gl(const char* name) {
  return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

// SDL reads these attributes when a window or context is created, so this must run before
// SDL_CreateWindow. The reset clears what an earlier attempt left behind.
void SetContextAttributes(bool gles) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

bool HasDisplay() {
#if defined(__ANDROID__)
  return true;  // the phone's screen
#endif
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // A variable that is set but empty counts as missing.
  return (x && *x) || (wayland && *wayland) || (driver && *driver);
}
}  // namespace

namespace {
// The largest size of the same shape that fits the screen's usable area.
Vec2 FitToDisplay(Vec2 wanted) {
  SDL_Rect usable{};
  // The query needs a running video system. If it fails, the wanted size is kept.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w < 1 || usable.h < 1) return wanted;
  // One scale for both sides keeps the shape, and the 1.0 stops a small window from growing. For
  // 1600x1200 on a usable 1280x900 the ratios are 0.8 and 0.75, so the result is 1200x900.
  const float scale = std::min({1.0f, usable.w / wanted.x, usable.h / wanted.y});
  return {std::max(1.0f, std::floor(wanted.x * scale)), std::max(1.0f, std::floor(wanted.y * scale))};
}
}  // namespace

SdlWindow::SdlWindow(WindowMode mode, const WindowConfig& config) : mode_(mode), config_(config) {
#if defined(__ANDROID__)
  config_.onlyGles = true;  // phones have OpenGL ES only
  config_.fullscreen = true;
#endif
  const Vec2 s = UsableSize(config.width, config.height, "the requested window");
  config_.width = static_cast<int>(s.x);
  config_.height = static_cast<int>(s.y);
  size_ = s;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(WindowMode mode, const WindowConfig& config, std::string& error) {
  if (mode == WindowMode::Windowed && !HasDisplay()) {
    error = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); run with --headless or --offscreen";
    return nullptr;
  }
  // The offscreen driver must win over a display in the environment.
  if (mode == WindowMode::Offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
#if defined(__ANDROID__)
  // The phone: landscape either way up, and Back reaches the game (it pauses)
  // instead of ending the activity.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
#endif
  // SDL chooses its video driver here, so the driver hint has to be set before this call.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  // Made only after the start succeeded, because the destructor always quits these subsystems. The
  // constructor is private, so std::make_unique cannot be used.
  std::unique_ptr<SdlWindow> w(new SdlWindow(mode, config));
  if (mode == WindowMode::Windowed && config.fitToDisplay) {
    const Vec2 fitted = FitToDisplay(w->size_);
    if (fitted != w->size_)
      Log::Info("Window: {}x{} does not fit the screen; shown at {}x{}", w->size_.x, w->size_.y, fitted.x, fitted.y);
    // Both copies change together: Create opens the window from config_, while size() and
    // NoteResized use size_.
    w->config_.width = static_cast<int>(fitted.x);
    w->config_.height = static_cast<int>(fitted.y);
    w->size_ = fitted;
  }
  if (!w->Create(error)) return nullptr;  // the destructor shuts the video system down again
  return w;
}

bool SdlWindow::Create(std::string& error) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (mode_ == WindowMode::Windowed) flags |= SDL_WINDOW_RESIZABLE;
  // Some drivers fix the pixel format with the window: a fallback gets a new window.
  for (const bool gles : {false, true}) {
    if (!gles && config_.onlyGles) continue;
    SetContextAttributes(gles);
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                               config_.height, flags);
    // A window that cannot be opened ends the attempt at once; only a failed context leads on to
    // the ES pass.
    if (!window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      gles_ = gles;
      break;
    }
    Log::Warning("Window: no {} context ({})", gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core", SDL_GetError());
    SDL_DestroyWindow(window_);
    // Cleared so that the destructor does not destroy the same window again if no later pass
    // succeeds.
    window_ = nullptr;
  }
  if (!context_) {
    error = "no OpenGL 3.3 core or OpenGL ES 3.0 context could be made";
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // glGetString needs a current context, so this has to follow SDL_GL_MakeCurrent.
  if (auto getString = Gl<GetStringFn>("glGetString")) {
    const auto* version = getString(kGlVersion);
    const auto* renderer = getString(kGlRenderer);
    glVersion_ = std::string(version ? reinterpret_cast<const char*>(version) : "?") + " on " +
                 (renderer ? reinterpret_cast<const char*>(renderer) : "?");
  }
  NoteResized(config_.width, config_.height);
  // The settings are applied after the context exists, as SetVSync counts vsync as not granted
  // without one.
  SetVSync(config_.vsync);
  SetTargetFrameRate(config_.targetFrameRate);
  if (config_.fullscreen) SetFullscreen(true);
  const Vec2 px = pixelSize();
  Log::Info("Window: {} {}x{} ({}x{} pixels), {}", mode_ == WindowMode::Offscreen ? "offscreen" : "windowed",
            size_.x, size_.y, px.x, px.y, glVersion_);
  return true;
}

// Takes things down in reverse order: the context before its window, the subsystems last. The null
// tests let it clean up after a Create that stopped halfway.
SdlWindow::~SdlWindow() {
  if (window_) SDL_SetRelativeMouseMode(SDL_FALSE);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 SdlWindow::pixelSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  // On a high-DPI screen this can exceed size(): an 800x600 window at double density has 1600x1200
  // pixels. Without a window, or when SDL reports zero, the logical size stands in.
  return w > 0 && h > 0 ? Vec2{static_cast<float>(w), static_cast<float>(h)} : size_;
}

void SdlWindow::PollEvents() { SdlEventPump::Pump(*this); }

void SdlWindow::SwapBuffers() {
  if (window_ && context_) SDL_GL_SwapWindow(window_);
}

bool SdlWindow::ReadPixels(Screenshot::Image& out) {
  auto readPixels = Gl<ReadPixelsFn>("glReadPixels");
  auto pixelStore = Gl<PixelStoreiFn>("glPixelStorei");
  if (!context_ || !readPixels || !pixelStore) return false;
  const Vec2 px = pixelSize();
  out.width = static_cast<int>(px.x);
  out.height = static_cast<int>(px.y);
  // glReadPixels writes straight into this buffer, so it must have its full size beforehand.
  out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
  out.bottomUp = true;
  // Alignment 1 packs the rows with no padding, which the buffer size and WritePng's check rely
  // on. With an alignment of 8, a row 3 pixels wide would take 16 bytes instead of 12 and run past
  // the end.
  pixelStore(kGlPackAlignment, 1);
  readPixels(0, 0, out.width, out.height, kGlRgba, kGlUnsignedByte, out.rgba.data());
  return true;
}

void SdlWindow::ClearFrame(const Color& color) {
  auto clearColor = Gl<ClearColorFn>("glClearColor");
  auto clear = Gl<ClearFn>("glClear");
  if (!context_ || !clearColor || !clear) return;
  clearColor(color.r, color.g, color.b, color.a);
  clear(kGlColorBufferBit);
}

void* SdlWindow::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

void SdlWindow::SetTitle(const std::string& title) {
  if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindow::SetSize(int width, int height) {
  const Vec2 s = UsableSize(width, height, "the requested");
  if (window_) SDL_SetWindowSize(window_, static_cast<int>(s.x), static_cast<int>(s.y));
  // The size is updated at once instead of waiting for SDL's event. If that event brings the same
  // size, NoteResized drops it, so listeners hear of the change once.
  NoteResized(static_cast<int>(s.x), static_cast<int>(s.y));
}

void SdlWindow::NoteResized(int width, int height) {
  if (width < 1 || height < 1) return;  // a minimised window may report 0x0: keep the last size
  const Vec2 s{static_cast<float>(width), static_cast<float>(height)};
  if (s == size_) return;
  size_ = s;
  onResized.Raise(size_);
}

void SdlWindow::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  // Offscreen runs skip the SDL call and just record the state. When the switch fails in a window,
  // fullscreen_ keeps its old value, so a second request is not dropped by the test above.
  if (mode_ == WindowMode::Windowed && window_ &&
      SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("Window: cannot switch fullscreen {}: {}", on ? "on" : "off", SDL_GetError());
    return;
  }
  fullscreen_ = on;
  Log::Info("Window: fullscreen {}", on ? "on" : "off");
}

void SdlWindow::SetVSync(bool on) {
  vsync_ = on;
  // The wish and the driver's answer are kept apart: vsync() returns the wish, while
  // swapWaitsForDisplay() needs both.
  vsyncGranted_ = context_ && SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
  if (on && !vsyncGranted_) Log::Info("Window: vertical sync is not available; pacing by the clock");
}

int SdlWindow::refreshRate() const {
  SDL_DisplayMode m;
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  // A negative display index means that the lookup failed, so display 0 is asked instead. SDL
  // reports an unknown rate as 0, which leads to the default below.
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &m) == 0 && m.refresh_rate > 0) return m.refresh_rate;
  return 60;
}

void SdlWindow::SetMouseCaptured(bool captured) {
  // The wish is kept even if capture is not possible now, so a later UpdateMouseCapture can still
  // grant it.
  wantCapture_ = captured;
  UpdateMouseCapture();
  LogPointerMode();
}

void SdlWindow::UpdateMouseCapture() {
  // Any one of these conditions frees the mouse without touching wantCapture_. When focus is lost
  // this turns false, and once focus is back the next call captures again.
  const bool capture = wantCapture_ && !pointerNeeded() && focused() && !minimized() && !inBackground() && !phoneMode();
  if (capture == captured_) return;
  // The offscreen driver has no mouse; the state is still kept for the game.
  if (mode_ == WindowMode::Windowed && SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE) != 0 && capture) {
    // Only a failed capture ends here; captured_ stays false, so the next call tries again.
    Log::Warning("Window: cannot capture the mouse: {}", SDL_GetError());
    return;
  }
  captured_ = capture;
}

bool SdlWindow::OpenLink(const std::string& url) {
  if (mode_ == WindowMode::Windowed) return opener_.Open(url);
  if (!LinkOpener::IsOpenable(url)) return opener_.Open(url);  // refuses and logs
  Log::Info("Window: no desktop in an offscreen run; not opening {}", url);
  // True means that the link was acceptable, not that anything was opened.
  return true;
}

}  // namespace jm::platform
