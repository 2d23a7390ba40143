#pragma once
// What the interface asks the drawer to draw this frame: one vertex and index
// buffer for every canvas, cut into batches only where the texture, the clip
// or the canvas changes. Shapes, rounded rectangles and glyphs share a batch.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/LayoutRect.h"

namespace jm::platform {

enum class UiVertexMode : std::uint8_t { Shape = 0, Glyph = 1, Sprite = 2 };

struct UiVertex {
  Vec2 position;  // screen canvases: window pixels, y down; world: canvas units
  Vec2 uv;        // glyphs: atlas; sprites: the sprite's texture
  Color color;
  Vec2 local;     // position from the rectangle's centre, for rounded corners and radial fill
  Vec2 halfSize;
  float radius = 0;
  float mode = 0;  // UiVertexMode
  float fill = 1;  // radial fill amount (1: whole)
};

// What a batch's quads need of the shader, so the drawer runs only that:
// glyphs read the atlas (shapes beside them read its opaque pixel), sprites
// their texture; rounded corners and radial fills cost only where used.
enum UiBatchNeeds : std::uint8_t { kUiAtlas = 1, kUiSprite = 2, kUiRounded = 4, kUiRadial = 8, kUiNeedsAll = 15 };

struct UiBatch {
  int canvas = 0;
  std::uint8_t needs = 0;  // UiBatchNeeds of its quads
  bool world = false;
  Mat4 model{1.0f};    // world canvases: canvas units to world space
  std::string sprite;  // texture of Sprite vertices; empty for none
  UiRect clip;         // in the same units as the positions
  std::uint32_t firstIndex = 0, indexCount = 0;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiBatch> batches;
  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

}  // namespace jm::platform
