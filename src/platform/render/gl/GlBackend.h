#pragma once
// Draws RenderFrames with GL 3.3 core (GLSL ES 3.00 shaders): the sun's shadow
// map, then each pass (sky, opaque, outlines, transparent, particles) into its
// texture or the scene target at the render scale, then the scene target
// upscaled onto the window.
#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlShaders.h"

namespace jm::platform {

class GlBackend : public RenderBackend {
 public:
  GlBackend() = default;
  ~GlBackend() override;
  // Compiles the shaders. False (logged) when not even the plain one builds.
  bool Init();
  static std::string VersionText();

  const char* name() const override { return "gl"; }
  bool drawsPixels() const override { return true; }
  void Draw(const RenderFrame& frame) override;
  Screenshot::Image ReadScreen() override;
  void ContextLost() override;

 private:
  void DrawShadowMap(const RenderFrame& frame);
  // A region of the shadow map, in texels, [x0, x1) x [y0, y1).
  struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    void Add(const TexelRect& o) {
      if (o.Empty()) return;
      if (Empty()) {
        *this = o;
        return;
      }
      x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0), x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
    }
    void ClampTo(int size) {
      x0 = std::clamp(x0, 0, size), y0 = std::clamp(y0, 0, size), x1 = std::clamp(x1, 0, size), y1 = std::clamp(y1, 0, size);
    }
  };
  // Where shadowCasters[from, end) can darken the map.
  static TexelRect CasterRect(const RenderFrame& frame, std::size_t from, int size);
  // Depth of shadowCasters[from, to) into `target`, cleared first if asked.
  void DrawCasters(const GlTarget& target, const RenderFrame& frame, std::size_t from, std::size_t to,
                   bool clear = true);
  void DrawPass(const RenderFrame& frame, const ViewPass& pass);
  void BeginPass(const ViewPass& pass);
  void DrawSky(const RenderFrame& frame, const ViewPass& pass);
  // The standard surface program for `f`; the plain one if it cannot be built.
  GlProgram* StandardSurface(const glsl::SurfaceFeatures& f);
  GlProgram& SurfaceProgramFor(const Material& m, const glsl::SurfaceFeatures& f);
  void SetFrameUniforms(GlProgram& p, const RenderFrame& frame, const ViewPass& pass);
  void DrawSurface(const DrawItem& item, const RenderFrame& frame, const ViewPass& pass);
  void DrawOutline(const OutlineItem& o, const ViewPass& pass);
  void DrawParticles(const ParticleSystem& ps, const ViewPass& pass);
  void Present(const RenderFrame& frame);

  bool ready_ = false;
  GlProgram plain_, depth_, sky_, particle_;
  bool surfaceOk_ = false;
  // Surface programs by (custom body or "", features), built on first use;
  // null: that standard variant failed (plain colour).
  std::map<std::pair<std::string, std::uint32_t>, std::unique_ptr<GlProgram>> surfaces_;
  std::set<std::string> brokenBodies_;  // custom bodies that failed: drawn standard
  GlResources resources_;
  GlTarget scene_, shadow_, staticShadow_;
  GLuint emptyVao_ = 0;
  GLuint particleVao_ = 0, particleVbo_ = 0, particleEbo_ = 0;
  std::size_t particleQuads_ = 0;
  int screenW_ = 0, screenH_ = 0;
  bool direct_ = false;  // drawing straight into the window (render scale 1)
  std::vector<GlProgram*> primed_;  // programs whose per-pass uniforms are set
  bool shadowDrawn_ = false;        // the shadow map holds a drawn frame
  bool staticShadowDrawn_ = false;  // staticShadow_ holds the static casters of it
  bool shadowOverStatic_ = false;   // shadow_ is staticShadow_ plus the moving casters in lastMoving_
  TexelRect lastMoving_;
};

}  // namespace jm::platform
