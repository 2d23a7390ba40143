#pragma once
// Draws the local service's house ads with the interface toolkit: the banner
// strip on its own "BANNER" canvas, and the full-screen ad with its label
// "Iklan contoh", countdown line and close button "ButtonTutupIklanPenuh".
#include "platform/ads/AdTypes.h"
#include "platform/ads/HouseAd.h"
#include "platform/core/Object.h"

namespace jm::platform {

class Button;
class Scene;
class SceneObject;
class Text;

class HouseAdArt {
 public:
  static constexpr const char* kSampleLabel = "Iklan contoh";
  static constexpr const char* kCloseButton = "ButtonTutupIklanPenuh";

  struct Banner {
    SceneObject* root = nullptr;  // the "BANNER" canvas, inactive until shown, drawn first
    SceneObject* strip = nullptr;
  };
  struct FullScreen {
    SceneObject* root = nullptr;  // the canvas over everything
    Text* countdown = nullptr;
    Button* close = nullptr;
    Button* body = nullptr;  // a press on the ad is a click
  };

  static Banner BuildBanner(Scene& scene, AdSize size, AdPosition position);
  // Shows `ad` on the strip (texts, colours, emblem).
  static void Dress(const Banner& banner, const HouseAd& ad);
  static FullScreen BuildFullScreen(Scene& scene, const HouseAd& ad);
};

}  // namespace jm::platform
