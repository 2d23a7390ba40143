#pragma once
// One element of the last layout pass, in draw order (parents before children,
// later siblings after earlier ones). Rects are in the canvas's units.
#include "platform/core/Math.h"
#include "platform/ui/LayoutRect.h"

namespace jm::platform {

class SceneObject;
class Canvas;
class Image;
class Text;
class Button;

struct UiNode {
  SceneObject* object = nullptr;
  int parent = -1;   // node index, -1 for a canvas root
  int canvas = 0;    // index into the pass's canvases
  UiRect layout;     // before the scale of the element and its parents
  UiRect visual;     // where it is seen and hit
  Vec2 scale{1, 1};  // accumulated local scale
  UiRect clip;       // visible part of the canvas for this element
  float alpha = 1;   // product of the UiGroups above and on it
  bool interactable = true;
  bool blocksInput = true;
  // Its drawn parts, found in the pass.
  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  bool hasHandler = false;
};

struct UiCanvasInfo {
  Canvas* canvas = nullptr;
  bool world = false;
  float scale = 1;   // screen: window points per canvas unit
  UiRect rect;       // the root rectangle in canvas units
  UiRect screen;     // the whole screen in canvas units (the rect plus any safe inset)
  Mat4 model{1.0f};  // world: canvas units (y down) to world space
  int firstNode = 0, endNode = 0;
};

}  // namespace jm::platform
