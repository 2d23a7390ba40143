/*
 * Draws batches of interface triangles onto the default framebuffer with GL. The first Draw that
 * has something to show builds the whole program, the buffers and a white texture; each Draw then
 * uploads the atlas if needed, streams the vertices and indices, and goes through the batches in
 * list order. Shader variants are built when a batch first needs them, and sprite textures are
 * cached by their source. Everything here needs the context to be current, except ContextLost,
 * which returns the object to its starting state so that a later Draw makes it all again.
 */
#include "platform/ui/gl/GlUiDrawer.h"

#include <cstddef>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSprites.h"

namespace jm::platform {

namespace {

// The attribute locations must match the attrib calls in Init.
const char* kVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in vec3 aParams;  // corner radius, mode, radial fill
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalf;
out vec3 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vHalf = aHalf;
  vParams = aParams;
  gl_Position = uTransform * vec4(aPos, 0.0, 1.0);
}
)";

// Compiled per batch needs (UI_ATLAS ... UI_RADIAL, see UiBatchNeeds): a
// software rasteriser runs both sides of a branch for every pixel, so a plain
// panel must not pay for glyphs, sprites, corners and radial fills.
const char* kFragmentBody = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
in vec3 vParams;
uniform sampler2D uAtlas;
uniform sampler2D uSprite;
out vec4 outColor;
float RoundedBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  vec4 c = vColor;
#if UI_ATLAS
  c.a *= texture(uAtlas, vUv).r;  // shapes read its opaque pixel
#endif
#if UI_SPRITE
  c *= texture(uSprite, vUv);
#endif
#if UI_ROUNDED
  if (vParams.x > 0.0) c.a *= clamp(0.5 - RoundedBox(vLocal, vHalf, vParams.x), 0.0, 1.0);
#endif
#if UI_RADIAL
  if (vParams.z < 1.0) {
    // Clockwise from the top (y runs down).
    float a = atan(vLocal.x, -vLocal.y);
    if (a < 0.0) a += 6.2831853;
    if (a > vParams.z * 6.2831853) discard;
  }
#endif
  if (c.a <= 0.0) discard;
  outColor = c;
}
)";

// The version line has to come first in the source, so the switches go between it and the body.
// Each one is written out as 0 or 1: needs of kUiAtlas and kUiRounded set UI_ATLAS and UI_ROUNDED
// to 1 and the other two to 0.
std::string FragmentFor(std::uint8_t needs) {
  std::string src = "#version 300 es\nprecision highp float;\n";
  const std::pair<const char*, std::uint8_t> defines[] = {
      {"UI_ATLAS", kUiAtlas}, {"UI_SPRITE", kUiSprite}, {"UI_ROUNDED", kUiRounded}, {"UI_RADIAL", kUiRadial}};
  for (const auto& [name, bit] : defines) src += std::string("#define ") + name + ((needs & bit) ? " 1\n" : " 0\n");
  return src + kFragmentBody;
}

GLuint MakeTexture(GLint internalFormat, GLenum format, int w, int h, const void* pixels) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel image whose
  // width is not a multiple of 4 would be read skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  // No mipmaps are made, and GL's default minifying filter needs them: without this line the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace

GlUiDrawer::~GlUiDrawer() {
  // After ContextLost, or before a successful Init, there are no names here to delete.
  if (!ready_) return;
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ebo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteTextures(1, &atlas_);
  glDeleteTextures(1, &white_);
  for (auto& [t, s] : sprites_) glDeleteTextures(1, &s.id);
}

void GlUiDrawer::ContextLost() {
  for (auto& p : programs_)
    if (p) p->Abandon();
  programs_ = {};
  failed_ = 0;
  vao_ = vbo_ = ebo_ = atlas_ = white_ = 0;
  sprites_.clear();
  atlasGeneration_ = ~0u;
  // Clearing tried_ lets Init run again, even after a failed build.
  tried_ = ready_ = false;
}

bool GlUiDrawer::Init() {
  // Set before the build, so a failure is logged once and not tried again every frame.
  tried_ = true;
  // The whole program comes first because it stands in for any variant that fails; without it
  // there is nothing to fall back on.
  if (!ProgramFor(kUiNeedsAll)) {
    Log::Error("Interface shader did not build; the interface is not drawn");
    return false;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Bound while the vertex array is, so the vertex array remembers it. The attribute pointers
  // below likewise take the vertex buffer bound now.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  auto attrib = [](GLuint index, GLint n, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  attrib(0, 2, offsetof(UiVertex, position));
  attrib(1, 2, offsetof(UiVertex, uv));
  attrib(2, 4, offsetof(UiVertex, color));
  attrib(3, 2, offsetof(UiVertex, local));
  attrib(4, 2, offsetof(UiVertex, halfSize));
  attrib(5, 3, offsetof(UiVertex, radius));  // radius, mode and fill follow each other
  glBindVertexArray(0);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  // Multiplying by white changes nothing, so this texture serves batches without a usable sprite.
  white_ = MakeTexture(GL_RGBA8, GL_RGBA, 1, 1, white);
  ready_ = true;
  return true;
}

// Storage is allocated once; later changes overwrite all of it in place, which relies on the atlas
// keeping its size. The generation is compared as well as the dirty flag, and both are brought up
// to date at the end.
void GlUiDrawer::UploadAtlas(GlyphAtlas& atlas) {
  if (!atlas_) {
    atlas_ = MakeTexture(GL_R8, GL_RED, atlas.size(), atlas.size(), atlas.pixels().data());
  } else if (atlas.dirty() || atlas.generation() != atlasGeneration_) {
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.size(), atlas.size(), GL_RED, GL_UNSIGNED_BYTE, atlas.pixels().data());
  }
  atlas.ClearDirty();
  atlasGeneration_ = atlas.generation();
}

GLuint GlUiDrawer::SpriteTexture(const std::string& name) {
  const Texture* t = name.empty() ? nullptr : UiSprites::Find(name);
  if (!t || t->pixels().empty()) return white_;
  Sprite& s = sprites_[t];
  // An id of 0 means the entry was just created by the lookup above. A changed version makes a new
  // texture, since the size may have changed too.
  if (!s.id || s.version != t->version()) {
    if (s.id) glDeleteTextures(1, &s.id);
    s.id = MakeTexture(GL_RGBA8, GL_RGBA, t->width(), t->height(), t->pixels().data());
    s.version = t->version();
  }
  return s.id;
}

// Variants are indexed by their need bits, which must stay below 16 to fit programs_ and failed_.
// Needs of 5 use entry 5 and the bit 32. The fallback calls itself at most once, because the whole
// program returns null when it fails.
GlProgram* GlUiDrawer::ProgramFor(std::uint8_t needs) {
  needs &= kUiNeedsAll;
  std::unique_ptr<GlProgram>& p = programs_[needs];
  const auto bit = static_cast<std::uint16_t>(1u << needs);
  if (failed_ & bit) return needs == kUiNeedsAll ? nullptr : ProgramFor(kUiNeedsAll);
  if (!p) {
    p = std::make_unique<GlProgram>();
    if (!p->Build("interface", kVertex, FragmentFor(needs))) {
      p.reset();
      failed_ |= bit;
      if (needs == kUiNeedsAll) return nullptr;
      Log::Warning("Interface shader variant {} did not build; drawing those batches with the whole one", needs);
      return ProgramFor(kUiNeedsAll);
    }
    // Sampler units are part of the program's state, so setting them once after the build is
    // enough: unit 0 for the atlas, unit 1 for the sprite.
    p->Use();
    p->Set("uAtlas", 0);
    p->Set("uSprite", 1);
  }
  return p.get();
}

void GlUiDrawer::Draw(const UiDrawList& list, GlyphAtlas& atlas, Vec2 pixelSize, const Mat4& viewProjection) {
  drawCalls_ = 0;
  if (list.batches.empty() || pixelSize.x <= 0 || pixelSize.y <= 0) return;
  if (!ready_ && (tried_ || !Init())) return;
  UploadAtlas(atlas);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(pixelSize.x), static_cast<GLsizei>(pixelSize.y));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
  // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Window pixels, y down, to clip space.
  const Mat4 screen = glm::ortho(0.0f, pixelSize.x, pixelSize.y, 0.0f, -1.0f, 1.0f);
  for (const UiBatch& b : list.batches) {
    if (b.indexCount == 0) continue;
    GlProgram* program = ProgramFor(b.needs);
    if (!program) continue;
    program->Use();
    program->Set("uTransform", b.world ? viewProjection * b.model : screen);
    if (b.world) {
      glDisable(GL_SCISSOR_TEST);
    } else {
      glEnable(GL_SCISSOR_TEST);
      // GL counts scissor rows from the bottom: in a height of 1080, a clip at y 100 that is 200
      // high starts at 780. Adding 0.5 rounds the size to the nearest pixel.
      glScissor(static_cast<GLint>(b.clip.x), static_cast<GLint>(pixelSize.y - b.clip.y - b.clip.height),
                static_cast<GLsizei>(b.clip.width + 0.5f), static_cast<GLsizei>(b.clip.height + 0.5f));
    }
    // Selected before SpriteTexture runs, because that may create and bind a texture, which on
    // unit 0 would push out the atlas.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, SpriteTexture(b.sprite));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)));
    ++drawCalls_;
  }
  // A scissor left on would also cut later clears and drawing.
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
}

}  // namespace jm::platform
