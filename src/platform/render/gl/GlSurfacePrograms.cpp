/*
 * Picks the program a material is drawn with, compiling on the first request and answering from a
 * map afterwards. Init probes the simplest feature set, and its result gates For, which hands out
 * the plain program until that probe has passed. For tries a custom body first and drops to
 * Standard, which in turn drops to the plain program held by reference.
 */
#include "platform/render/gl/GlSurfacePrograms.h"

#include "platform/core/Log.h"

namespace jm::platform {

bool GlSurfacePrograms::Init() {
  // The simplest standard surface tells whether lit surfaces work at all.
  ok_ = false;
  // ok_ is still false during the probe, so Standard logs nothing when it fails; getting the
  // address of plain_ back is the sign of failure.
  ok_ = Standard(glsl::SurfaceFeatures{}) != &plain_;
  return ok_;
}

void GlSurfacePrograms::Abandon() {
  for (auto& [key, p] : programs_)
    if (p) p->Abandon();
  programs_.clear();
  brokenBodies_.clear();
  ok_ = false;
}

GlProgram* GlSurfacePrograms::Standard(const glsl::SurfaceFeatures& f) {
  auto [it, fresh] = programs_.try_emplace({std::string(), f.Key()});
  if (fresh) {
    it->second = std::make_unique<GlProgram>();
    if (!it->second->Build("surface", glsl::kSurfaceVertex, glsl::SurfaceFragment(f))) {
      // The emptied entry stays in the map, so a failed variant is found there and not compiled
      // again on each call.
      it->second.reset();
      if (ok_) Log::Warning("Renderer: a surface shader variant failed; those surfaces are plain colours");
    }
  }
  return it->second ? it->second.get() : &plain_;
}

GlProgram& GlSurfacePrograms::For(const Material& m, const glsl::SurfaceFeatures& f) {
  if (!ok_) return plain_;
  const std::string& body = m.customSurface;
  if (body.empty() || brokenBodies_.count(body)) return *Standard(f);
  auto [it, fresh] = programs_.try_emplace({body, f.Key()});
  if (fresh) {
    it->second = std::make_unique<GlProgram>();
    if (!it->second->Build("surface of " + m.name(), glsl::kSurfaceVertex, glsl::SurfaceFragment(f, body))) {
      // Once broken, broken in every variant: logged once, never compiled again.
      Log::Warning("Material '{}': its surface shader failed; drawing it with the standard one", m.name());
      // Variants of this body built earlier stay in the map but are no longer reached, since the
      // check above now sends the body to Standard.
      brokenBodies_.insert(body);
      programs_.erase(it);
      return *Standard(f);
    }
  }
  return *it->second;
}

}  // namespace jm::platform
