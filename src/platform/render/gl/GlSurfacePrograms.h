#pragma once
// The surface programs, one per feature set and custom surface body, built on
// first use. A variant that cannot be built falls back: a custom body to the
// standard surface (logged once, in every variant), the standard surface to
// the plain colour.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/render/Material.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlShaders.h"

namespace jm::platform {

class GlSurfacePrograms {
 public:
  explicit GlSurfacePrograms(GlProgram& plain) : plain_(plain) {}
  // False (all surfaces plain) when not even the simplest surface builds.
  bool Init();
  GlProgram& For(const Material& m, const glsl::SurfaceFeatures& f);
  // Forget every GL name without deleting it (the context is gone).
  void Abandon();

 private:
  // The standard surface program for `f`; the plain one if it cannot be built.
  GlProgram* Standard(const glsl::SurfaceFeatures& f);

  GlProgram& plain_;
  bool ok_ = false;
  // By (custom body or "", features); null: that standard variant failed.
  std::map<std::pair<std::string, std::uint32_t>, std::unique_ptr<GlProgram>> programs_;
  std::set<std::string> brokenBodies_;  // custom bodies that failed: drawn standard
};

}  // namespace jm::platform
