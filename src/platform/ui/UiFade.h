#pragma once
// Fades of interface elements on real time (they keep running while the game
// is paused at time scale 0), in-out cubic, bound to the element's object so
// that they stop when it is destroyed.
#include "platform/tween/TweenService.h"

namespace jm::platform {

class UiGroup;
class Image;
class Text;

class UiFade {
 public:
  static constexpr double kDuration = 0.25;
  // Sets the group's alpha to `from` at once, then tweens it to `to`.
  static TweenRef Group(TweenService& tweens, UiGroup& group, float from, float to, double duration = kDuration);
  // Catches touches from now on unless fading to 0; the alpha is first written
  // by the tween's first update.
  static TweenRef Graphic(TweenService& tweens, Image& image, float from, float to, double duration = kDuration);
  static TweenRef Graphic(TweenService& tweens, Text& text, float from, float to, double duration = kDuration);
};

}  // namespace jm::platform
