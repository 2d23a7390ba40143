#pragma once
// The renderer service. Each frame (OnRender) it gathers the live cameras,
// lights, mesh renderers, outlines and particle effects into a RenderFrame and
// hands it to its backend: GL when the window has a GL context, else headless
// (the same frame is built and counted, nothing is drawn). The world lands on
// the window's default framebuffer; with GL, OnEndFrame (after the interface
// has drawn) keeps the frame's pixels when asked and presents it.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Service.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSettings.h"

namespace jm::platform {

class Light;
class Window;

class Renderer : public Service {
 public:
  // Uses the window's GL context when it has one.
  explicit Renderer(Window* window);
  ~Renderer() override;

  // The renderer of the running engine, or null.
  static Renderer* Current();

  // The loaded scene's look; reset to the defaults (all but the shadow
  // setting) when a scene unloads.
  RenderSettings& settings() { return settings_; }
  // The scene's sun: the light the settings name, else the first active
  // directional light; null when there is none.
  Light* Sun() const;

  // The share of the window's size the world is drawn at (then upscaled).
  // Values outside 0.1..2 are clamped and logged.
  void SetRenderScale(float scale);
  float renderScale() const { return renderScale_; }

  // Where light baked into the static world is kept between runs (empty: nowhere).
  void SetBakeCacheFolder(std::filesystem::path folder) { builder_.SetBakeCacheFolder(std::move(folder)); }
  // Whether the static world's lamp light last came from that cache.
  bool lastBakeLoaded() const { return builder_.batcher().lastBakeLoaded(); }

  const RenderStats& stats() const { return stats_; }
  const RenderFrame& lastFrame() const { return frame_; }
  bool drawsPixels() const { return backend_->drawsPixels(); }
  const char* backendName() const { return backend_->name(); }
  // The size used when there is no window (headless layout, tests).
  void SetHeadlessSize(int width, int height);

  // A headless game run draws nothing and reads no frame: with this on, the
  // headless backend skips building frames (stats stay empty). Off by default,
  // so headless runs count what GL would draw.
  void SetIdleWhenHeadless(bool idle) { idleWhenHeadless_ = idle; }
  // False when nobody will see this run's frames (headless and idle): work
  // that only changes how a frame looks may be skipped.
  bool framesSeen() const { return usingGL_ || !idleWhenHeadless_; }

  // While hidden no world is drawn: the frame is only cleared (for a screen
  // that covers the whole window, such as a loading screen, so the scene
  // under it costs nothing).
  void SetWorldHidden(bool hidden) { worldHidden_ = hidden; }
  bool worldHidden() const { return worldHidden_; }

  // Keeps each frame's pixels (read back in OnEndFrame, before presenting).
  void SetCaptureFrames(bool on) { capture_ = on; }
  const Screenshot::Image& capturedFrame() const { return captured_; }
  // Writes the last frame as PNG when the program quits (--screenshot).
  void RequestScreenshot(std::string path);
  // Writes the last captured frame as PNG now. False (logged) with nothing to write.
  bool SaveScreenshot(const std::string& path) const;
  // The GL context was lost (a phone backgrounded, a driver reset): every GPU
  // object is made again on the next frame.
  void NotifyContextLost();

  void OnRender() override;
  void OnEndFrame() override;
  void OnQuit() override;
  void OnSceneUnloading(Scene& scene) override;

 private:
  void ChooseBackend();
  void Count();
  Window* window_;
  bool usingGL_ = false;
  std::unique_ptr<RenderBackend> backend_;
  RenderSettings settings_;
  FrameBuilder builder_;
  RenderFrame frame_;
  RenderStats stats_;
  float renderScale_ = 1;
  int headlessW_ = 1280, headlessH_ = 720;
  bool capture_ = false;
  bool idleWhenHeadless_ = false;
  bool worldHidden_ = false;
  RenderFrame clearOnly_;
  bool zeroSizeLogged_ = false;
  bool drewThisFrame_ = false;
  Screenshot::Image captured_;
  std::string screenshotPath_;
  Renderer* previous_ = nullptr;
};

}  // namespace jm::platform
