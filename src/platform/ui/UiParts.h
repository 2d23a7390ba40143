#pragma once
// The interface components on one scene object, found in a single scan. Each
// component's kind is worked out once per concrete class and cached, since a
// layout pass asks every element for every kind every frame.
#include <cstdint>

namespace jm::platform {

class SceneObject;
class Component;
class LayoutRect;
class Image;
class Text;
class Button;
class UiGroup;
class Slider;
class Toggle;
class BoxLayout;
class GridLayout;
class ScrollView;
class Canvas;

struct UiParts {
  LayoutRect* rect = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  UiGroup* group = nullptr;
  Slider* slider = nullptr;
  Toggle* toggle = nullptr;
  BoxLayout* box = nullptr;      // enabled only
  GridLayout* grid = nullptr;    // enabled only
  ScrollView* scroll = nullptr;  // enabled only
  Canvas* canvas = nullptr;
  bool hasHandler = false;       // a pointer handler is on the object

  static UiParts Of(const SceneObject& object);
};

}  // namespace jm::platform
