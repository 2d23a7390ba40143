#pragma once
// The root of a tree of interface elements: in screen space (scaled from a
// reference resolution to the window) or placed in the world.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace jm::platform {

enum class CanvasSpace { Screen, World };

class Canvas : public CloneableComponent<Canvas> {
 public:
  CanvasSpace space = CanvasSpace::Screen;
  Vec2 referenceResolution{1920, 1080};
  // 0 matches the width, 1 the height, between blends them.
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;  // higher draws on top and gets pointer events first
  // World space only: turn to face the camera every frame.
  bool faceCamera = false;
};

}  // namespace jm::platform
