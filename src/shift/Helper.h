#pragma once
// Stateless routines many components share: random draws, money text, fades and
// scale animations of interface elements, the ray from the centre of the view,
// switches of colliders and layers, and button looks. Interface fades run
// in real time with the in-out cubic ease, so they keep going while the game is
// paused.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/tween/TweenService.h"

namespace jm::platform {
class Image;
class Text;
class UiGroup;
class Button;
class SceneObject;
class Camera;
}  // namespace jm::platform

namespace jm {

class Helper {
 public:
  using Callback = std::function<void()>;
  static constexpr float kAnimDuration = 0.25f;
  struct Ray {
    platform::Vec3 origin;
    platform::Vec3 direction;  // unit length
  };

  // Integer in [min, max - 1]; float in [min, max].
  static int RandomValue(int min, int max);
  static float RandomValue(float min, float max);

  // Indonesian "N0": 10000 -> "10.000", -500 -> "-500". No currency sign.
  static std::string TurnToIDRValue(std::int32_t value);
  static std::string TurnToIDRValue(float value);
  // The exact-decimal form: whole Rupiah amounts beyond 32 bits, and fractions.
  static std::string TurnToIDRValue(double value);

  static void AnimateAlpha(platform::Image& image, float from, float to, float animDuration = kAnimDuration);
  static void AnimateAlpha(platform::Text& text, float from, float to, float animDuration = kAnimDuration);
  static void AnimateAlpha(platform::Text& text, float from, float to, Callback onComplete,
                           float animDuration = kAnimDuration);

  // The forms without a callback always fade over 0.25 s; the scale uses animDuration.
  static void AnimateAlphaAndScale(platform::Image& image, float from, float to, platform::SceneObject& target,
                                   const platform::Vec3& scale, Callback onComplete,
                                   float animDuration = kAnimDuration);
  static void AnimateAlphaAndScale(platform::Image& image, float from, float to, platform::SceneObject& target,
                                   const platform::Vec3& scale, float animDuration = kAnimDuration);
  static void AnimateAlphaAndScale(platform::Text& text, float from, float to, platform::SceneObject& target,
                                   const platform::Vec3& scale, float animDuration = kAnimDuration);

  // Sets the group's alpha to `from` at once, then fades; flags are untouched.
  static void AnimateCanvasGroup(platform::UiGroup& canvas, float from, float to, float animDuration = kAnimDuration);
  static void AnimateCanvasGroup(platform::UiGroup& canvas, float from, float to, Callback onComplete,
                                 float animDuration = kAnimDuration);

  // The ray from the camera's near plane through the centre of its view.
  static Ray RayFromCamera(const platform::Camera& cam);
  // Casts that ray up to `distance`; the first hit goes to `hit`. Without a mask
  // every layer but "NoRaycast" is tested. False when nothing (or no physics) is hit.
  static bool PerformRaycast(const platform::Camera& cam, platform::RaycastHit& hit, float distance,
                             std::uint32_t layerMask = platform::Layers::kDefaultRaycastMask);

  // Switches the colliders of the object and its active descendants; when there
  // are none (the object is inactive, say), those on the object itself.
  static void EnableAllColliders(platform::SceneObject& gObj, bool enable);
  // Puts the object and every object with a mesh renderer in its hierarchy
  // (inactive ones too) on the layer, except objects on "ScannerCam".
  static void ChangeLayer(platform::SceneObject& obj, int layer);

  // Shows or hides a button's label (first text in its hierarchy) and background
  // (the image on its own object); the button component itself is untouched.
  static void SetButton(platform::Button& button, bool enable);
  static void SetButton(platform::Button& button, bool enable, const std::string& nama);

  // A scale tween that takes its starting scale when it begins, after any delay
  // (a delayed shrink then starts from the size the box has grown to).
  static platform::TweenRef ScaleFromPresent(platform::SceneObject& target, const platform::Vec3& to,
                                             float duration);
};

}  // namespace jm
