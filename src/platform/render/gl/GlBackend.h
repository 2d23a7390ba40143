#pragma once
// Draws RenderFrames with GL 3.3 core (GLSL ES 3.00 shaders): the sun's shadow
// map, then each pass (sky, opaque, outlines, transparent, particles) into its
// texture or the scene target at the render scale, then the scene target
// upscaled onto the window.
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlShadowMap.h"
#include "platform/render/gl/GlSurfacePrograms.h"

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
  void DrawPass(const RenderFrame& frame, const ViewPass& pass);
  void BeginPass(const ViewPass& pass);
  void DrawSky(const RenderFrame& frame, const ViewPass& pass);
  void SetFrameUniforms(GlProgram& p, const RenderFrame& frame, const ViewPass& pass);
  void DrawSurface(const DrawItem& item, const RenderFrame& frame, const ViewPass& pass);
  void DrawOutline(const OutlineItem& o, const ViewPass& pass);
  void DrawParticles(const ParticleSystem& ps, const ViewPass& pass);
  void Present(const RenderFrame& frame);

  bool ready_ = false;
  GlProgram plain_, sky_, particle_;
  GlSurfacePrograms surfaces_{plain_};
  GlShadowMap shadowMap_;
  GlResources resources_;
  GlTarget scene_;
  GLuint emptyVao_ = 0;
  GLuint particleVao_ = 0, particleVbo_ = 0, particleEbo_ = 0;
  std::size_t particleQuads_ = 0;
  int screenW_ = 0, screenH_ = 0;
  bool direct_ = false;  // drawing straight into the window (render scale 1)
  std::vector<GlProgram*> primed_;  // programs whose per-pass uniforms are set
};

}  // namespace jm::platform
