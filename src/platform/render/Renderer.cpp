/*
 * Runs one frame from choosing a backend to presenting it. OnRender picks GL or headless, settles
 * the target size, has the builder fill the frame, counts it and passes it to the backend;
 * OnEndFrame then reads the pixels back if asked and swaps. The two share a flag saying whether
 * this frame was drawn, so OnRender must come first. Live renderers form a stack through a
 * file-wide pointer to the newest.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/render/headless/HeadlessBackend.h"
#include "platform/window/Window.h"

namespace jm::platform {

namespace {
Renderer* g_current = nullptr;
}

Renderer::Renderer(Window* window) : window_(window), previous_(g_current) {
  g_current = this;
  ChooseBackend();
}

// Puts back the renderer that was current before this one, so nested renderers must be destroyed
// in reverse order of construction.
Renderer::~Renderer() { g_current = previous_; }

Renderer* Renderer::Current() { return g_current; }

void Renderer::ChooseBackend() {
  const bool wantGL = window_ && window_->hasGL();
  // With no backend yet, as in the constructor, this never returns early; later calls act only
  // when the window's GL state differs from the backend in use.
  if (backend_ && wantGL == usingGL_) return;
  if (wantGL) {
    auto gl = std::make_unique<GlBackend>();
    if (gl->Init()) {
      backend_ = std::move(gl);
      usingGL_ = true;
      Log::Info("Renderer: drawing with GL ({})", GlBackend::VersionText());
      return;
    }
    Log::Error("Renderer: GL could not be set up; continuing without drawing");
  } else if (usingGL_) {
    Log::Warning("Renderer: the GL context is gone; continuing without drawing until it returns");
  }
  backend_ = std::make_unique<HeadlessBackend>();
  usingGL_ = false;
}

Light* Renderer::Sun() const {
  // A named sun that is switched off doesn't end the search: the first active directional light
  // stands in for it.
  if (Light* l = settings_.sun.get(); l && l->IsActiveAndEnabled()) return l;
  for (Light* l : RenderList<Light>::Items())
    if (!l->IsDestroyed() && l->IsActiveAndEnabled() && l->type == LightType::Directional) return l;
  return nullptr;
}

void Renderer::SetRenderScale(float scale) {
  // 3 becomes 2, while NaN and infinity become 1. NaN compares unequal to everything, so it is
  // logged too.
  const float clamped = std::isfinite(scale) ? std::clamp(scale, 0.1f, 2.0f) : 1.0f;
  if (clamped != scale) Log::Warning("Render scale {} is out of range; using {}", scale, clamped);
  renderScale_ = clamped;
}

void Renderer::SetHeadlessSize(int width, int height) {
  headlessW_ = width;
  headlessH_ = height;
}

void Renderer::NotifyContextLost() {
  Log::Warning("Renderer: GL context lost; GPU objects will be made again");
  if (backend_) backend_->ContextLost();
  builder_.ClearBatches();
}

void Renderer::OnRender() {
  // Cleared first, so every early return below leaves OnEndFrame nothing new to capture.
  drewThisFrame_ = false;
  ChooseBackend();
  if (idleWhenHeadless_ && !usingGL_) return;
  int w = headlessW_, h = headlessH_;
  if (window_ && usingGL_) {
    const Vec2 px = window_->pixelSize();
    w = static_cast<int>(px.x);
    h = static_cast<int>(px.y);
  }
  if (w <= 0 || h <= 0) {
    // Logged once per spell without a size; the flag is cleared when a usable size returns.
    if (!zeroSizeLogged_) Log::Warning("Renderer: the target is {}x{} pixels; frames are skipped until it has a size", w, h);
    zeroSizeLogged_ = true;
    stats_ = {};
    return;
  }
  zeroSizeLogged_ = false;
  if (worldHidden_) {
    // This frame holds no passes, and frame_ keeps the last world built. It still counts as drawn,
    // so it can be captured.
    clearOnly_.screenWidth = clearOnly_.sceneWidth = w;
    clearOnly_.screenHeight = clearOnly_.sceneHeight = h;
    stats_ = {};
    backend_->Draw(clearOnly_);
    drewThisFrame_ = true;
    return;
  }
  builder_.SetBakeLamps(backend_->drawsPixels());
  builder_.Build(settings_, w, h, renderScale_, frame_);
  Count();
  backend_->Draw(frame_);
  for (ViewPass& p : frame_.passes)
    if (p.target) ++const_cast<Texture*>(p.target)->renderedFrames;
  drewThisFrame_ = true;
}

void Renderer::Count() {
  RenderStats s;
  // With 50 casters, the first 40 static: an unchanged map costs 0 draws, unchanged static casters
  // 10, anything else 50.
  const std::size_t redrawn = !frame_.sunShadows || frame_.shadowUnchanged ? 0
                              : frame_.shadowStaticUnchanged ? frame_.shadowCasters.size() - frame_.staticShadowCasters
                                                             : frame_.shadowCasters.size();
  s.shadowDraws = static_cast<int>(redrawn);
  for (const ViewPass& p : frame_.passes) {
    s.skyDraws += p.drawSky ? 1 : 0;
    s.meshDraws += static_cast<int>(p.opaque.size() + p.transparent.size());
    s.outlineDraws += static_cast<int>(p.outlines.size());
    s.particleDraws += static_cast<int>(p.particles.size());
    for (const ParticleSystem* ps : p.particles) s.particles += static_cast<int>(ps->particleCount());
  }
  s.passes = static_cast<int>(frame_.passes.size());
  s.drawCalls = s.shadowDraws + s.skyDraws + s.meshDraws + s.outlineDraws + s.particleDraws;
  s.staticBatches = builder_.staticBatchCount();
  s.lights = static_cast<int>(frame_.lights.size()) + (frame_.hasSun ? 1 : 0);
  stats_ = s;
}

void Renderer::RequestScreenshot(std::string path) {
  screenshotPath_ = std::move(path);
  capture_ = true;
}

void Renderer::OnEndFrame() {
  if (!usingGL_) return;
  // Read before the swap, after which the back buffer's contents are undefined. A skipped frame
  // leaves the earlier picture in place.
  if (capture_ && drewThisFrame_) captured_ = backend_->ReadScreen();
  if (window_) window_->SwapBuffers();
}

void Renderer::OnQuit() {
  if (!screenshotPath_.empty()) SaveScreenshot(screenshotPath_);
}

bool Renderer::SaveScreenshot(const std::string& path) const {
  // Stays empty under the headless backend, since OnEndFrame returns before reading pixels.
  if (captured_.rgba.empty()) {
    Log::Warning("Screenshot '{}' not written: no frame was drawn ({} renderer)", path, backend_->name());
    return false;
  }
  return Screenshot::WritePng(path, captured_);
}

void Renderer::OnSceneUnloading(Scene& /*scene*/) {
  builder_.ClearBatches();
  // The next scene authors its own look; the player's shadow setting stays.
  const bool shadows = settings_.shadows;
  settings_ = RenderSettings{};
  settings_.shadows = shadows;
}

}  // namespace jm::platform
