/*
 * Renders the sun's depth map, redoing as little as the frame's flags allow. Draw expects the
 * static casters first in shadowCasters and the moving ones after them. It draws the static ones
 * into staticShadow_, blits that depth into shadow_ and adds the moving ones on top. Three flags
 * record which of the two maps can be reused, and Init must have built the depth program before
 * Draw is called.
 */
#include "platform/render/gl/GlShadowMap.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/GlShaders.h"

namespace jm::platform {

GlShadowMap::~GlShadowMap() {
  GlResources::Destroy(shadow_);
  GlResources::Destroy(staticShadow_);
}

bool GlShadowMap::Init() { return depth_.Build("depth", glsl::kDepthVertex, glsl::kDepthFragment); }

void GlShadowMap::Abandon() {
  depth_.Abandon();
  shadow_ = {};
  staticShadow_ = {};
  // Clearing the flags makes the next Draw fill both maps anew; the depth program needs another
  // Init before that.
  shadowDrawn_ = staticShadowDrawn_ = shadowOverStatic_ = false;
}

void GlShadowMap::Draw(const RenderFrame& frame, GlResources& resources) {
  // Out-of-range settings are pulled in, so 0 gives a 64 x 64 map.
  const int size = std::clamp(frame.settings.shadowMapSize, 64, 4096);
  if (shadow_.width != size || !shadow_.fbo) {
    GlResources::Resize(shadow_, size, size, false);
    GlResources::Destroy(staticShadow_);
    shadowDrawn_ = staticShadowDrawn_ = shadowOverStatic_ = false;
  }
  if (frame.shadowUnchanged && shadowDrawn_) return;  // last frame's map still holds
  shadowDrawn_ = true;
  const auto& casters = frame.shadowCasters;
  const std::size_t statics = frame.staticShadowCasters;
  // With one kind of caster a single map is enough. staticShadow_ isn't refreshed here, so its
  // flags are cleared and the next mixed frame redraws it and copies it whole.
  if (statics == casters.size() || statics == 0) {  // nothing to keep apart
    DrawCasters(shadow_, frame, resources, 0, casters.size());
    staticShadowDrawn_ = shadowOverStatic_ = false;
    return;
  }
  // The static casters' depth is kept in its own map and copied under the
  // moving ones, which are all that is drawn while the sun's view holds: only
  // where they are now and where they were last frame is copied back.
  if (!staticShadow_.fbo) GlResources::Resize(staticShadow_, size, size, false);
  const bool staticKept = frame.shadowStaticUnchanged && staticShadowDrawn_;
  if (!staticKept) DrawCasters(staticShadow_, frame, resources, 0, statics);
  staticShadowDrawn_ = true;
  const TexelRect moving = CasterRect(frame, statics, size);
  TexelRect copy = moving;
  // Otherwise the copy spans the old and new places of the moving casters: if they went from
  // texels 100 to 140 to texels 120 to 160, then 100 to 160 is restored, which wipes the old
  // silhouette.
  if (!staticKept || !shadowOverStatic_) copy = {0, 0, size, size};
  else copy.Add(lastMoving_);
  // A depth blit needs matching formats and GL_NEAREST; both maps come from the same Resize, so
  // their formats agree.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, staticShadow_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadow_.fbo);
  if (!copy.Empty())
    glBlitFramebuffer(copy.x0, copy.y0, copy.x1, copy.y1, copy.x0, copy.y0, copy.x1, copy.y1, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
  // No clear here, as it would erase the static depth just copied in.
  DrawCasters(shadow_, frame, resources, statics, casters.size(), false);
  shadowOverStatic_ = true;
  lastMoving_ = moving;
}

GlShadowMap::TexelRect GlShadowMap::CasterRect(const RenderFrame& frame, std::size_t from, int size) {
  // Each caster's bounding sphere, through the sun's orthographic view, with
  // a texel of margin for the filter.
  TexelRect r{size, size, 0, 0};
  const float scale = 0.5f * static_cast<float>(size);
  const float unit = glm::length(Vec3(frame.shadowViewProjection[0][0], frame.shadowViewProjection[1][0],
                                      frame.shadowViewProjection[2][0]));  // NDC per metre
  for (std::size_t i = from; i < frame.shadowCasters.size(); ++i) {
    const DrawItem& d = frame.shadowCasters[i];
    const Vec4 c = frame.shadowViewProjection * d.model * Vec4(d.mesh->boundsCenter(), 1);
    // On a 1024 map scale is 512. A 1 m sphere at the centre, with unit 0.05, gets a radius of
    // 25.6 + 2 = 27.6 texels and spans 484 to 540 after rounding outwards.
    const float radius = d.mesh->boundsRadius() * MaxAxisScale(d.model) * unit * scale + 2;
    const float x = (c.x + 1) * scale, y = (c.y + 1) * scale;
    r.Add({static_cast<int>(std::floor(x - radius)), static_cast<int>(std::floor(y - radius)),
           static_cast<int>(std::ceil(x + radius)), static_cast<int>(std::ceil(y + radius))});
  }
  r.ClampTo(size);
  return r;
}

void GlShadowMap::DrawCasters(const GlTarget& target, const RenderFrame& frame, GlResources& resources,
                              std::size_t from, std::size_t to, bool clear) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glViewport(0, 0, target.width, target.height);
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the sun, more on steep slopes, so that lit surfaces don't
  // shadow themselves.
  glPolygonOffset(1.5f, 3.0f);
  depth_.Use();
  depth_.Set("uViewProjection", frame.shadowViewProjection);
  for (std::size_t i = from; i < to; ++i) {
    const DrawItem& item = frame.shadowCasters[i];
    const GlMesh& m = resources.MeshFor(*item.mesh);
    // MeshFor returns without binding anything when its copy is current, so the bind is needed
    // here.
    glBindVertexArray(m.vao);
    depth_.Set("uModel", item.model);
    // The offset is in bytes at 4 per index: firstIndex 300 starts at byte 1200.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.range.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.range.firstIndex) * 4));
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace jm::platform
