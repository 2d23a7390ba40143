/*
 * Mirrors CPU meshes and textures as GL objects, made on first request and looked up by uid
 * afterwards. MeshFor and TextureFor upload again when the asset's version differs from the stored
 * one, while TargetFor rebuilds when the size differs. DropReleased takes the uids of released
 * assets and deletes their GL objects. Calls that create, upload or delete need the GL context
 * current, and they change the bindings as they go.
 */
#include "platform/render/gl/GlResources.h"

#include <cstddef>

namespace jm::platform {

namespace {
void DeleteMesh(GlMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
  m = {};
}
}  // namespace

GlResources::~GlResources() {
  for (auto& [uid, m] : meshes_) DeleteMesh(m);
  for (auto& [uid, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [uid, t] : targets_) Destroy(t);
}

void GlResources::Abandon() {
  meshes_.clear();
  textures_.clear();
  targets_.clear();
}

const GlMesh& GlResources::MeshFor(const Mesh& mesh) {
  // A new uid gets a zeroed entry here. References into the map survive later insertions, so the
  // result holds until DropReleased, Abandon or destruction removes the entry.
  GlMesh& m = meshes_[mesh.uid()];
  if (m.vao && m.version == mesh.version()) return m;
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    // The vertex array must be bound first: it records the index buffer binding and, with each
    // attribute pointer, the buffer bound to GL_ARRAY_BUFFER at that moment.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Location 3 is skipped: the particle shader uses it for colour, and the surface shader
    // doesn't read it.
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, ao)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, lamp)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, lampDirection)));
  }
  // The index buffer binding belongs to the vertex array, so without this bind a re-upload would
  // write this mesh's indices into the buffer of whichever array was bound last.
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)), mesh.vertices().data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  m.version = mesh.version();
  return m;
}

GLuint GlResources::TextureFor(const Texture& texture) {
  // A render target has no pixels to upload. It is only looked up, so the result is 0 until
  // TargetFor has made it.
  if (texture.isRenderTarget()) {
    auto it = targets_.find(texture.uid());
    return it == targets_.end() ? 0 : it->second.color;
  }
  GlTexture& t = textures_[texture.uid()];
  if (t.id && t.version == texture.version()) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels().data());
  // Has to follow the upload: the minifying filter reads the smaller levels, which would otherwise
  // still show the old image.
  glGenerateMipmap(GL_TEXTURE_2D);
  // The nearest mip level, filtered: a software rasteriser pays twice for blending two.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  t.version = texture.version();
  return t.id;
}

GlTarget& GlResources::TargetFor(const Texture& texture) {
  GlTarget& t = targets_[texture.uid()];
  if (!t.fbo || t.width != texture.width() || t.height != texture.height())
    Resize(t, texture.width(), texture.height(), true);
  return t;
}

void GlResources::Resize(GlTarget& t, int width, int height, bool withColor) {
  Destroy(t);
  t.width = width;
  t.height = height;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  if (withColor) {
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  }
  glGenTextures(1, &t.depth);
  glBindTexture(GL_TEXTURE_2D, t.depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a sampler2DShadow lookup return the result of comparing its reference depth with the
  // stored one: 1 where the reference is nearer or equal, 0 where it is farther. A plain sampler2D
  // can't read depths from it in this mode.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
  // With no colour attachment the draw and read buffers are turned off, as desktop GL can
  // otherwise count the framebuffer as incomplete. The setting is stored in the framebuffer, so
  // once is enough.
  if (!withColor) {
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  t.depthTexture = true;
}

void GlResources::Destroy(GlTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteTextures(1, &t.depth);
  // Zeroing the names makes a second Destroy do nothing and makes TargetFor build the target anew.
  t = {};
}

void GlResources::DropReleased() {
  for (std::uint64_t uid : Mesh::TakeReleased()) {
    auto it = meshes_.find(uid);
    // A mesh that was never drawn has no GL copy to delete.
    if (it == meshes_.end()) continue;
    DeleteMesh(it->second);
    meshes_.erase(it);
  }
  for (std::uint64_t uid : Texture::TakeReleased()) {
    if (auto it = textures_.find(uid); it != textures_.end()) {
      glDeleteTextures(1, &it->second.id);
      textures_.erase(it);
    }
    // Released texture uids cover plain textures and render targets alike, so both maps are
    // searched.
    if (auto it = targets_.find(uid); it != targets_.end()) {
      Destroy(it->second);
      targets_.erase(it);
    }
  }
}

}  // namespace jm::platform
