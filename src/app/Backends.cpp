#include "app/Backends.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/CommandLine.h"
#include "content/VisitLayout.h"
#include "platform/ads/LocalAdService.h"
#include "platform/ads/NullAdService.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiService.h"
#include "platform/tween/TweenService.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/SdlWindow.h"
#include "platform/window/WindowService.h"
#include "settings/KeyRebinder.h"
#include "settings/SettingsService.h"

#ifndef JM_ADS
#define JM_ADS 1
#endif

namespace jm {

using namespace jm::platform;

namespace {
// --phone: the cut-out inset is the phone's 100 of 2340 pixels, scaled with
// the frame (a window shrunk to fit the screen keeps the same share).
void InstallPhoneMode(Window& window, const CommandLine& cl) {
  const float share = static_cast<float>(CommandLine::kPhoneCutout) / CommandLine::kPhoneWidth;
  const Vec2 size = window.size();
  const float inset = std::round(std::max(size.x, size.y) * share);
  window.SetPhoneMode(true, inset);
  Log::Info("Phone play: {}x{} (asked {}x{}), the mouse is a finger, {} pixels kept clear on each short side", size.x,
            size.y, cl.width, cl.height, inset);
}

// --headless: a window that keeps a size; --offscreen: GL with no display; else a desktop window.
int InstallWindow(Engine& engine, const CommandLine& cl) {
  std::unique_ptr<Window> window;
  if (cl.headless) {
    window = std::make_unique<HeadlessWindow>(cl.width, cl.height);
  } else {
    std::string error;
    const WindowMode mode = cl.offscreen ? WindowMode::Offscreen : WindowMode::Windowed;
    WindowConfig config;
    config.width = cl.width;
    config.height = cl.height;
    config.fitToDisplay = cl.phone;
    window = SdlWindow::Open(mode, config, error);
    if (!window) {
      Log::Error("Window: {}", error);
      return 1;
    }
  }
  if (cl.phone) InstallPhoneMode(*window, cl);
  engine.AddService<WindowService>(std::move(window));
  return 0;
}

int InstallInput(Engine& engine, const CommandLine& cl) {
  auto& input = engine.AddService<Input>();
  input.LoadBindings(RuntimePath("data/input_bindings.json"));  // shipped, never written
  KeyRebinder::LoadUserBindings(input);                          // the player's, laid over it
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

// Built navigation meshes and baked lamp light are kept with the user's
// caches: $XDG_CACHE_HOME, else ~/.cache. A layout the game has not met yet is
// built once, then loaded.
std::filesystem::path CacheFolder(const char* kind) {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "jagamalam" / kind;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".cache" / "jagamalam" / kind;
  return {};
}

void InstallRenderer(Engine& engine, const CommandLine& cl) {
  auto& windows = *engine.GetService<WindowService>();
  auto& renderer = engine.AddService<Renderer>(cl.headless ? nullptr : &windows.window());
  renderer.SetIdleWhenHeadless(cl.headless);  // --headless: nobody looks at the frames
  renderer.SetBakeCacheFolder(CacheFolder("lamps"));
  // A drawing renderer presents and reads back itself; else the window does (and
  // says that a headless run has nothing to write).
  const bool draws = renderer.drawsPixels();
  windows.SetPresents(!draws);
  windows.SetClearsFrame(!draws);
  if (cl.screenshot && draws) renderer.RequestScreenshot(*cl.screenshot);
  else if (cl.screenshot) windows.SetScreenshotPath(*cl.screenshot);
}
// The ad mode: --ads, else the settings' "adsMode".
std::string AdMode(Engine& engine, const CommandLine& cl) {
  if (cl.ads) return *cl.ads;
  return SettingsService::Of(engine).record().adsMode;
}

// The ad service lives as long as the engine, across scene changes.
void InstallAds(Engine& engine, const CommandLine& cl) {
  const std::string mode = JM_ADS ? AdMode(engine, cl) : "off";
  if (mode == "off") {
    Log::Info("Ads: off{}", JM_ADS ? "" : " (built without ads)");
    engine.AddService<NullAdService>();
    return;
  }
  LocalAdConfig config;
  config.mode = ParseAdTestMode(mode).value_or(AdTestMode::Fill);
  config.ads = HouseAd::LoadSet(RuntimePath("data/house_ads.json").string());
  engine.AddService<LocalAdService>(std::move(config));
}

}  // namespace

int InstallBackends(Engine& engine, const CommandLine& cl) {
  // The window comes first: it pumps the desktop's events before input reads them.
  if (const int code = InstallWindow(engine, cl)) return code;
  if (const int code = InstallInput(engine, cl)) return code;

  // Physics before navigation: the navmesh builds from each scene's colliders as it loads.
  engine.AddService<Physics>(PhysicsSettings{.dumpOnSceneLoad = cl.dumpPhysics});
  auto& navigation = engine.AddService<Navigation>(true, VisitNavSettings());
  navigation.SetDumpOnSceneLoad(cl.dumpPhysics);
  navigation.SetCacheFolder(CacheFolder("navmesh"));

  // ---- Renderer: GL when the window has a context, else headless. It draws in
  // OnRender and, with GL, presents and writes the screenshot in its OnEndFrame.
  InstallRenderer(engine, cl);

  // Headless and offscreen runs never touch a sound device.
  AudioConfig audio;
  audio.backend = cl.headless || cl.offscreen ? AudioBackendKind::Headless : AudioBackendKind::Device;
  engine.AddService<Audio>(audio);

  // The interface last among the drawing services: it draws over the 3D frame.
  // It takes the input service's pointer events and scripted clicks itself.
  engine.AddService<UiService>(engine);
  // The player's settings outlive every scene: the engine keeps them.
  SettingsService::Of(engine);
  // Tweens from the start: their room is made now, not when the first panel opens mid-play.
  TweenService::Of(engine);
  InstallAds(engine, cl);
  return 0;
}

}  // namespace jm
