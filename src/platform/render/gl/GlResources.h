#pragma once
// GPU copies of meshes, textures and render targets, keyed by the asset's uid
// and refreshed when its version changes. Freed copies are dropped each frame.
#include <cstdint>
#include <unordered_map>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/Gl.h"

namespace jm::platform {

struct GlMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  std::uint32_t version = 0;
};

struct GlTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  bool depthTexture = false;
};

class GlResources {
 public:
  ~GlResources();
  const GlMesh& MeshFor(const Mesh& mesh);
  // 0 for none.
  GLuint TextureFor(const Texture& texture);
  // A colour + depth target of that size (made or resized on demand).
  GlTarget& TargetFor(const Texture& texture);
  static void Resize(GlTarget& t, int width, int height, bool withColor);
  static void Destroy(GlTarget& t);
  void DropReleased();
  // The context is gone: forget every name without deleting.
  void Abandon();

 private:
  struct GlTexture {
    GLuint id = 0;
    std::uint32_t version = 0;
  };
  std::unordered_map<std::uint64_t, GlMesh> meshes_;
  std::unordered_map<std::uint64_t, GlTexture> textures_;
  std::unordered_map<std::uint64_t, GlTarget> targets_;
};

}  // namespace jm::platform
