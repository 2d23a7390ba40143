#pragma once
// Draws the interface's draw list with the frame's graphics backend (after the
// 3D scene). Headless runs install none.
#include "platform/core/Math.h"

namespace jm::platform {

struct UiDrawList;
class GlyphAtlas;

class UiDrawer {
 public:
  virtual ~UiDrawer() = default;
  // pixelSize: the drawable size; viewProjection: the camera's, for world canvases.
  virtual void Draw(const UiDrawList& list, GlyphAtlas& atlas, Vec2 pixelSize, const Mat4& viewProjection) = 0;
};

}  // namespace jm::platform
