#pragma once
// The sun's shadow map: depth of the frame's casters seen from the sun. An
// unchanged map is kept; the static casters' part is kept in a map of its own
// while the sun's view holds, and only where moving casters are and were is
// copied back from it before they are drawn.
#include <algorithm>
#include <cstddef>

#include "platform/render/RenderFrame.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"

namespace jm::platform {

class GlShadowMap {
 public:
  GlShadowMap() = default;
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  // Builds the depth shader; false: no shadows.
  bool Init();
  bool ok() const { return depth_.ok(); }
  // Brings the map up to `frame` (its casters, its sun view).
  void Draw(const RenderFrame& frame, GlResources& resources);
  // The depth texture to sample; 0 before the first Draw.
  GLuint depthTexture() const { return shadow_.depth; }
  // Forget every GL name without deleting it (the context is gone).
  void Abandon();

 private:
  // A region of the map, in texels, [x0, x1) x [y0, y1).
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
  void DrawCasters(const GlTarget& target, const RenderFrame& frame, GlResources& resources, std::size_t from,
                   std::size_t to, bool clear = true);

  GlProgram depth_;
  GlTarget shadow_, staticShadow_;
  bool shadowDrawn_ = false;        // shadow_ holds a drawn frame
  bool staticShadowDrawn_ = false;  // staticShadow_ holds the static casters of it
  bool shadowOverStatic_ = false;   // shadow_ is staticShadow_ plus the moving casters in lastMoving_
  TexelRect lastMoving_;
};

}  // namespace jm::platform
