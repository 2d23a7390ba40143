/*
 * Turns a RenderFrame into GL calls. Draw builds the GL objects if needed, renders the sun's
 * shadow map, runs the passes in order and lets Present scale the result to the window. Within a
 * pass, BeginPass sets the target and clears, then surfaces, sky, outlines and particles follow,
 * each relying on the depth, blend and cull state the step before restored. The programs' uniforms
 * outlast a draw call, so primed_ records which programs already hold the current pass's values.
 * ContextLost drops everything, and the next Draw builds it again.
 */
#include "platform/render/gl/GlBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/gl/GlShaders.h"

namespace jm::platform {

namespace {
constexpr int kShadowUnit = 1, kReflectionUnit = 2, kTextureUnit = 0, kNormalUnit = 3;

Vec4 V4(const Vec3& v, float w) { return {v.x, v.y, v.z, w}; }
// Rougher than this: no highlight worth its cost.
constexpr float kMatte = 0.85f;

// The result's x and y are world x and z. A direction too short to normalise becomes +z, which
// avoids a division by zero.
Vec2 GroundFogDirection(const RenderSettings& s) {
  const float length = glm::length(s.groundFogDirection);
  return length > 1e-6f ? s.groundFogDirection / length : Vec2(0, 1);
}

// Whether the ground fog can reach any of the item: some of it lies past the
// fog's start, and low enough (or the eye is in the layer itself).
bool InGroundFog(const DrawItem& item, const RenderSettings& s, const Vec3& eye) {
  if (!s.fog || s.groundFogDensity <= 0) return false;
  const Vec2 dir = GroundFogDirection(s);
  const Vec3 lo = item.mesh->boundsMin(), hi = item.mesh->boundsMax();
  float furthest = -1e30f, lowest = 1e30f;
  // The bits of k pick the corner: k = 5 takes hi.x, lo.y, hi.z. Furthest and lowest may come from
  // different corners, so the test can say yes for an item the fog just misses, which costs time
  // but loses no fog.
  for (int k = 0; k < 8; ++k) {
    const Vec3 corner(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
    const Vec3 w = Vec3(item.model * Vec4(corner, 1));
    furthest = std::max(furthest, w.x * dir.x + w.z * dir.y);
    lowest = std::min(lowest, w.y);
  }
  // The same floor as in SetFrameUniforms, so this test and the shader work with one layer height.
  const float height = std::max(0.01f, s.groundFogHeight);
  return furthest > s.groundFogStart && (lowest < height || eye.y < height);
}

// The highlight's exponent and strength for a roughness.
Vec2 Gloss(float roughness) {
  const float shine = 1 - std::clamp(roughness, 0.0f, 1.0f);
  // Roughness 0 gives exponent 2^10 = 1024 and strength 0.6; roughness 0.5 gives 2^5.5, about 45,
  // and 0.15. Rougher means wider and weaker.
  return {std::exp2(shine * 9 + 1), shine * shine * 0.6f};
}
}  // namespace

GlBackend::~GlBackend() {
  // Without a live context there are no names to delete: Init has not succeeded, or ContextLost
  // has already dropped them.
  if (!ready_) return;
  GlResources::Destroy(scene_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteBuffers(1, &particleVbo_);
  glDeleteBuffers(1, &particleEbo_);
}

std::string GlBackend::VersionText() {
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(v ? v : "?") + ", " + (r ? r : "?");
}

bool GlBackend::Init() {
  // The one program that must build, since outlines use it and surfaces_ is constructed with it.
  // On failure ready_ stays false, so each later Draw tries Init again. The other programs may
  // fail and only cost their own effect.
  if (!plain_.Build("plain", glsl::kSurfaceVertex, glsl::kPlainFragment)) return false;
  if (!surfaces_.Init()) Log::Warning("Renderer: lit surfaces fall back to plain colours");
  if (!shadowMap_.Init()) Log::Warning("Renderer: no shadow shader; shadows are off");
  if (!sky_.Build("sky", glsl::kSkyVertex, glsl::kSkyFragment)) Log::Warning("Renderer: no sky shader; skies are plain");
  if (!particle_.Build("particle", glsl::kParticleVertex, glsl::kParticleFragment))
    Log::Warning("Renderer: no particle shader; particles are not drawn");
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glGenBuffers(1, &particleEbo_);
  // The new index buffer is empty whatever the old one held; zero makes the first DrawParticles
  // fill it and set up the vertex layout.
  particleQuads_ = 0;
  ready_ = true;
  return true;
}

void GlBackend::ContextLost() {
  // The names died with the context, and the same numbers may mean other objects in a new one, so
  // they are forgotten and not deleted.
  for (GlProgram* p : {&plain_, &sky_, &particle_}) p->Abandon();
  surfaces_.Abandon();
  shadowMap_.Abandon();
  resources_.Abandon();
  scene_ = {};
  emptyVao_ = particleVao_ = particleVbo_ = particleEbo_ = 0;
  ready_ = false;
}

void GlBackend::Draw(const RenderFrame& frame) {
  if (!ready_ && !Init()) return;
  resources_.DropReleased();
  screenW_ = frame.screenWidth;
  screenH_ = frame.screenHeight;
  glEnable(GL_DEPTH_TEST);
  // LEQUAL lets a fragment at depth 1 pass against a cleared depth of 1, as a sky at the far plane
  // needs; GL_LESS would reject it.
  glDepthFunc(GL_LEQUAL);
  // Comes before the passes because their surfaces sample this map.
  if (frame.sunShadows && shadowMap_.ok()) shadowMap_.Draw(frame, resources_);
  // At full scale the world goes straight to the window; else to the scene
  // target, upscaled at the end.
  direct_ = frame.sceneWidth == frame.screenWidth && frame.sceneHeight == frame.screenHeight;
  if (direct_) {
    GlResources::Destroy(scene_);
  } else if (scene_.width != frame.sceneWidth || scene_.height != frame.sceneHeight || !scene_.fbo) {
    GlResources::Resize(scene_, frame.sceneWidth, frame.sceneHeight, true);
  }
  // Cleared here only when no view of the screen clears it first: with a
  // texture pass between, a clear here would be a second write of every pixel.
  auto screenPass = std::find_if(frame.passes.begin(), frame.passes.end(), [](const ViewPass& p) { return !p.target; });
  if (screenPass == frame.passes.end() ||
      (screenPass->clear != CameraClear::Sky && screenPass->clear != CameraClear::SolidColor)) {
    glBindFramebuffer(GL_FRAMEBUFFER, direct_ ? 0 : scene_.fbo);
    glViewport(0, 0, frame.sceneWidth, frame.sceneHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const ViewPass& pass : frame.passes) DrawPass(frame, pass);
  Present(frame);
}

void GlBackend::BeginPass(const ViewPass& pass) {
  if (pass.target) {
    GlTarget& t = resources_.TargetFor(*pass.target);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, direct_ ? 0 : scene_.fbo);
  }
  // Comes after the shadow map and any other target, which may have left a different viewport.
  glViewport(0, 0, pass.width, pass.height);
  // glClear obeys the scissor but not the viewport, so the scissor must be set before the clear
  // below for a pass to wipe only its own rectangle.
  if (pass.scissored) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.scissor.x, pass.scissor.y, pass.scissor.width, pass.scissor.height);
  }
  // glClear skips depth while the depth mask is off.
  glDepthMask(GL_TRUE);
  const Color& bg = pass.background;
  switch (pass.clear) {
    // Sky clears to the background too, so that colour remains if the sky shader did not build.
    case CameraClear::Sky:
    case CameraClear::SolidColor:
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClear::Nothing: break;
  }
  // Our world is left-handed and the view flips Z, so outward faces wind
  // clockwise on screen; a mirrored view flips that once more.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(pass.mirrored ? GL_CCW : GL_CW);
}

void GlBackend::DrawPass(const RenderFrame& frame, const ViewPass& pass) {
  BeginPass(pass);
  // View, projection and eye differ between passes, so every program must get its shared uniforms
  // again.
  primed_.clear();
  glDisable(GL_BLEND);
  for (const DrawItem& item : pass.opaque) DrawSurface(item, frame, pass);
  // The sky after the opaque world: only the pixels it leaves at the far plane.
  if (pass.drawSky) DrawSky(frame, pass);
  for (const OutlineItem& o : pass.outlines) DrawOutline(o, pass);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent things are still tested against the opaque depth but do not write their own, so
  // they do not cut holes in what is drawn behind them later. They blend in list order.
  glDepthMask(GL_FALSE);
  for (const DrawItem& item : pass.transparent) DrawSurface(item, frame, pass);
  if (particle_.ok())
    for (const ParticleSystem* ps : pass.particles) DrawParticles(*ps, pass);
  // Both the depth mask and the scissor would limit the next clear, and the scissor would also
  // crop the blit in Present.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

void GlBackend::DrawSky(const RenderFrame& frame, const ViewPass& pass) {
  // Dereferenced without a check: a pass may set drawSky only when the settings have a sky
  // material. Its colour serves as the zenith and its emission as the horizon.
  const Material& m = *frame.settings.sky;
  if (!sky_.ok()) return;
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  sky_.Use();
  // Takes a point on the screen back to a world position, from which a view ray can be formed.
  sky_.Set("uInverseViewProjection", glm::inverse(pass.projection * pass.view));
  sky_.Set("uEye", pass.eye);
  sky_.Set("uZenith", Vec3(m.color.r, m.color.g, m.color.b));
  sky_.Set("uHorizon", Vec3(m.emission.r, m.emission.g, m.emission.b));
  sky_.Set("uExposure", m.HasFloat("_Exposure") ? m.GetFloat("_Exposure") : 1.0f);
  sky_.Set("uHasMoon", frame.hasSun ? 1 : 0);
  sky_.Set("uMoonDirection", -frame.sun.direction);
  // The triangle takes no vertex buffer, but a core profile refuses to draw without a vertex array
  // bound.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void GlBackend::SetFrameUniforms(GlProgram& p, const RenderFrame& frame, const ViewPass& pass) {
  const RenderSettings& s = frame.settings;
  p.Set("uViewProjection", pass.projection * pass.view);
  // DrawOutline leaves its own scale in plain_, which can also serve as a surface program; zero
  // keeps surfaces at their true size.
  p.Set("uOutlineScale", 0.0f);
  p.Set("uAmbient", Vec3(s.ambient.r, s.ambient.g, s.ambient.b));
  p.Set("uEye", pass.eye);
  p.Set("uViewport", Vec2(pass.width, pass.height));
  p.Set("uSunDirection", frame.sun.direction);
  p.Set("uSunColor", frame.sun.color);
  p.Set("uShadowViewProjection", frame.shadowViewProjection);
  p.Set("uShadowMap", kShadowUnit);
  p.Set("uTexture", kTextureUnit);
  p.Set("uReflection", kReflectionUnit);
  p.Set("uNormalMap", kNormalUnit);
  p.Set("uFogColor", Vec3(s.fogColor.r, s.fogColor.g, s.fogColor.b));
  // log2(e), which turns e^-x into 2^(-x * log2(e)), so the shader can use exp2.
  constexpr float kLog2e = 1.44269504f;
  // Linear fog is packed as x * distance + y: start 10 and end 50 give (-0.025, 1.25), which is 1
  // at distance 10 and 0 at 50. The floor of 1e-4 guards against start equal to end. The other
  // modes carry just a negative factor in x, with the density squared in the last one.
  const Vec2 fog = s.fogMode == FogMode::Linear ? Vec2(-1, s.fogEnd) / std::max(s.fogEnd - s.fogStart, 1e-4f)
                   : s.fogMode == FogMode::Exponential ? Vec2(-s.fogDensity * kLog2e, 0)
                                                       : Vec2(-s.fogDensity * s.fogDensity * kLog2e, 0);
  p.Set("uFog", fog);
  const float height = std::max(0.01f, s.groundFogHeight), ramp = std::max(0.01f, s.groundFogRamp);
  // Half of how deep the eye sits in the layer: 0.5 at y = 0 or below, 0.375 at y = 1 in a layer 4
  // high, 0 at its top or above.
  const float eyeHalf = 0.5f * std::clamp(1 - pass.eye.y / height, 0.0f, 1.0f);
  p.Set("uGroundFog", Vec3(-std::max(0.0f, s.groundFogDensity) * kLog2e, 1 / height, eyeHalf));
  const Vec2 side = GroundFogDirection(s) / ramp;
  // A dot product with world (x, z, 1) gives (distance along the fog direction - start) / ramp.
  // With start 20 and ramp 10 that is 0 at 20 and 1 at 30.
  p.Set("uGroundFogSide", Vec3(side.x, side.y, -s.groundFogStart / ramp));
  p.Set("uGroundFogColor", Vec3(s.groundFogColor.r, s.groundFogColor.g, s.groundFogColor.b));
}

void GlBackend::DrawSurface(const DrawItem& item, const RenderFrame& frame, const ViewPass& pass) {
  const Material& m = *item.material;
  const RenderSettings& s = frame.settings;
  GLuint tex = 0;
  // A water material's texture is its reflection, which goes to a unit of its own further down.
  if (m.texture && m.model != ShadingModel::Water) tex = resources_.TextureFor(*m.texture);
  // The frame's local lights that reach this item, packed for the shader:
  // point lights, then spots (which pay for their cone).
  Vec4 pos[RenderFrame::kMaxLights], dir[RenderFrame::kMaxLights], col[RenderFrame::kMaxLights];
  int n = 0, spots = 0;
  const int count = std::min(static_cast<int>(frame.lights.size()), RenderFrame::kMaxLights);
  // Bit i of item.lights stands for frame.lights[i]. If light 1 is a point light, 0 and 2 are
  // spots and all three bits are set, the packed order is 1, 0, 2 with n = 3 and spots = 2.
  for (bool spotPass : {false, true})
    for (int i = 0; i < count; ++i) {
      const LightData& l = frame.lights[i];
      if (!((item.lights >> i) & 1u) || (l.type == LightType::Spot) != spotPass) continue;
      // The spare fourth components carry the falloff and cone values; a range of 10 is stored as
      // 0.01, so the shader can scale a squared distance without a division.
      pos[n] = V4(l.position, 1 / (l.range * l.range));
      dir[n] = V4(l.direction, l.cosOuter);
      col[n] = V4(l.color, l.cosInner);
      ++n;
      spots += spotPass;
    }
  // These features choose the program, so each must match what is bound and set below. A feature
  // that is off also spares the item its cost.
  glsl::SurfaceFeatures f;
  f.shading = m.model == ShadingModel::Unlit ? 1 : m.model == ShadingModel::Water ? 2 : 0;
  const bool lit = f.shading != 1;
  f.lights = lit ? n : 0;
  f.spots = lit ? spots : 0;
  f.sun = lit && frame.hasSun && item.sunlit;
  // Needs the map to exist as well as the sun to reach the item, so a failed shadow shader gives
  // unshadowed sunlight.
  f.shadows = f.sun && frame.sunShadows && shadowMap_.ok() && shadowMap_.depthTexture();
  f.fog = !s.fog ? 0 : s.fogMode == FogMode::Linear ? 1 : s.fogMode == FogMode::Exponential ? 2 : 3;
  f.texture = tex != 0;
  // Normal maps apply only to ordinary lit surfaces that also have a colour texture.
  const GLuint normals = f.texture && f.shading == 0 && m.normalMap ? resources_.TextureFor(*m.normalMap) : 0;
  f.normalMap = normals != 0;
  f.specular = lit && m.roughness < kMatte;
  // A negative first index means no baked lamps; the second may be negative on its own.
  f.baked = f.shading == 0 && item.baked[0] >= 0;
  f.groundFog = f.fog != 0 && InGroundFog(item, s, pass.eye);
  GlProgram& p = surfaces_.For(m, f);
  p.Use();
  // Items sharing a program within a pass pay for the frame uniforms once; after that only the
  // values below change.
  if (std::find(primed_.begin(), primed_.end(), &p) == primed_.end()) {
    SetFrameUniforms(p, frame, pass);
    primed_.push_back(&p);
  }
  p.Set("uModel", item.model);
  // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
  // multiplies a normal's x by 0.5.
  p.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
  p.Set("uColor", m.color);
  p.Set("uRoughness", std::clamp(m.roughness, 0.0f, 1.0f));
  if (f.specular) p.Set("uGloss", Gloss(m.roughness));
  p.Set("uUvScale", m.uvScale);
  p.Set("uEmission", Vec3(m.emission.r, m.emission.g, m.emission.b));
  if (f.baked) {
    // An index that is negative or past the frame's list leaves black, which adds no light.
    Vec3 baked[2] = {Vec3(0), Vec3(0)};
    for (int k = 0; k < 2; ++k)
      if (item.baked[k] >= 0 && static_cast<std::size_t>(item.baked[k]) < frame.bakedLamps.size())
        baked[k] = frame.bakedLamps[static_cast<std::size_t>(item.baked[k])];
    p.SetArray("uBakedLamp", baked, 2);
  }
  if (f.lights > 0) {
    p.SetArray("uLightPosition", pos, f.lights);
    p.SetArray("uLightDirection", dir, f.lights);
    p.SetArray("uLightColor", col, f.lights);
  }
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  // Binding 0 when unused keeps the previous item's texture from lingering on the unit.
  glBindTexture(GL_TEXTURE_2D, f.shadows ? shadowMap_.depthTexture() : 0);
  glActiveTexture(GL_TEXTURE0 + kTextureUnit);
  glBindTexture(GL_TEXTURE_2D, tex);
  if (f.normalMap) {
    glActiveTexture(GL_TEXTURE0 + kNormalUnit);
    glBindTexture(GL_TEXTURE_2D, normals);
  }
  glActiveTexture(GL_TEXTURE0 + kReflectionUnit);
  // Other surfaces unbind the reflection, so it does not stay readable while a later pass draws
  // into that same texture.
  glBindTexture(GL_TEXTURE_2D, m.model == ShadingModel::Water && m.texture ? resources_.TextureFor(*m.texture) : 0);
  const GlMesh& mesh = resources_.MeshFor(*item.mesh);
  glBindVertexArray(mesh.vao);
  // The last argument is a byte offset into the index buffer: 32-bit indices take 4 bytes each, so
  // firstIndex 300 becomes 1200. It is widened first so the product cannot overflow 32 bits.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.range.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.range.firstIndex) * 4));
}

void GlBackend::DrawOutline(const OutlineItem& o, const ViewPass& pass) {
  // Sets all it needs itself, since plain_ may not have been used for a surface in this pass. The
  // hull grows from the mesh's centre, and depth testing hides it behind the object except at the
  // rim.
  plain_.Use();
  plain_.Set("uViewProjection", pass.projection * pass.view);
  plain_.Set("uModel", o.item.model);
  plain_.Set("uNormalMatrix", glm::mat3(1));
  plain_.Set("uOutlineScale", o.scale);
  plain_.Set("uOutlineCentre", o.item.mesh->boundsCenter());
  plain_.Set("uColor", o.color);
  glCullFace(GL_FRONT);  // the hull's far side shows around the object's edge
  const GlMesh& mesh = resources_.MeshFor(*o.item.mesh);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(o.item.range.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(o.item.range.firstIndex) * 4));
  glCullFace(GL_BACK);
}

void GlBackend::DrawParticles(const ParticleSystem& ps, const ViewPass& pass) {
  struct PVertex {
    Vec3 position;
    Vec4 color;
    Vec2 uv;
  };
  const auto& parts = ps.particles();
  if (parts.empty()) return;
  // The rows of the view's rotation are the camera's axes in world space. glm indexes column
  // first, so row 0 is view[0][0], view[1][0], view[2][0]. Quads built from them face the camera.
  const Vec3 right(pass.view[0][0], pass.view[1][0], pass.view[2][0]);
  const Vec3 up(pass.view[0][1], pass.view[1][1], pass.view[2][1]);
  // Static to keep its capacity from call to call.
  static std::vector<PVertex> verts;
  verts.clear();
  for (const Particle& p : parts) {
    const Color c = ps.ColorOf(p);
    const Vec4 col(c.r, c.g, c.b, c.a);
    const float h = ps.SizeOf(p) * 0.5f;
    verts.push_back({p.position + (-right - up) * h, col, {0, 0}});
    verts.push_back({p.position + (right - up) * h, col, {1, 0}});
    verts.push_back({p.position + (right + up) * h, col, {1, 1}});
    verts.push_back({p.position + (-right + up) * h, col, {0, 1}});
  }
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(PVertex)), verts.data(), GL_STREAM_DRAW);
  // The index pattern does not depend on the particles, so a buffer made for 100 quads also serves
  // 40; it is rebuilt only to grow.
  if (parts.size() > particleQuads_) {
    std::vector<std::uint32_t> idx;
    for (std::uint32_t q = 0; q < parts.size(); ++q)
      for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
    // The vertex array records this binding and the attribute layout below, so calls that do not
    // grow the buffer need only bind the array. It must be bound at this point.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    particleQuads_ = parts.size();
    const auto stride = static_cast<GLsizei>(sizeof(PVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PVertex, position)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PVertex, uv)));
  }
  particle_.Use();
  particle_.Set("uViewProjection", pass.projection * pass.view);
  // Additive particles add their light to what is behind them, so their order does not matter; the
  // others cover it by their alpha.
  glBlendFunc(GL_SRC_ALPHA, ps.settings.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  // Mirrored passes reverse the winding, and a quad has no back worth hiding.
  glDisable(GL_CULL_FACE);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(parts.size() * 6), GL_UNSIGNED_INT, nullptr);
  glEnable(GL_CULL_FACE);
  // Restored for the particle systems that follow.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlBackend::Present(const RenderFrame& frame) {
  if (direct_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, frame.screenWidth, frame.screenHeight);
  // Only colour is copied: GL allows linear filtering for colour, but a depth blit must use
  // nearest.
  glBlitFramebuffer(0, 0, scene_.width, scene_.height, 0, 0, frame.screenWidth, frame.screenHeight,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Screenshot::Image GlBackend::ReadScreen() {
  Screenshot::Image img;
  // The size comes from the last Draw, so before the first one the image is empty. Read before the
  // buffers are swapped, as the back buffer is undefined afterwards.
  if (!ready_ || screenW_ <= 0 || screenH_ <= 0) return img;
  img.width = screenW_;
  img.height = screenH_;
  img.rgba.resize(static_cast<std::size_t>(screenW_) * screenH_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Rows must follow each other without padding: at width 3 a row is 12 bytes, which an alignment
  // of 8 would stretch to 16, past the size reserved above.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, screenW_, screenH_, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  // GL's rows run from the bottom; images from the top.
  const std::size_t row = static_cast<std::size_t>(screenW_) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Swaps rows in pairs from the outside in. With height 5, rows 0 and 4 and rows 1 and 3 trade
  // places, and row 2 stays.
  for (int y = 0; y < screenH_ / 2; ++y) {
    std::uint8_t* a = &img.rgba[y * row];
    std::uint8_t* b = &img.rgba[(screenH_ - 1 - y) * row];
    std::copy(a, a + row, tmp.begin());
    std::copy(b, b + row, a);
    std::copy(tmp.begin(), tmp.end(), b);
  }
  // Blending leaves arbitrary alpha in the window, which would make parts of the saved image
  // see-through.
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

}  // namespace jm::platform
