#pragma once
// The look of the loaded scene: ambient light, fog, the night sky, the sun and
// the shadow and resolution settings. Kept by the Renderer.
#include <cmath>
#include <limits>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"

namespace jm::platform {

class Light;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  Color ambient{0.08f, 0.09f, 0.13f, 1};
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.05f, 0.06f, 0.09f, 1};
  float fogDensity = 0.04f;
  float fogStart = 5, fogEnd = 40;  // linear fog
  // Ground fog (with fog on): a layer `groundFogHeight` metres deep, thickest
  // at the ground, growing over `groundFogRamp` metres past `groundFogStart`
  // along `groundFogDirection` (XZ), so it lies over one side of the world.
  float groundFogDensity = 0;  // per metre of view at the ground; 0: none
  Color groundFogColor{0.16f, 0.18f, 0.22f, 1};  // moonlit mist, lighter than the haze
  float groundFogHeight = 1.2f;
  Vec2 groundFogDirection{0, 1};
  float groundFogStart = 0, groundFogRamp = 10;
  MaterialPtr sky;                  // ShadingModel::Sky; null: cameras clear to their colour
  Ref<Light> sun;                   // null: the first directional light
  // The sky's moon disc: at the sun light's bearing, this many degrees over the
  // horizon, so it can hang low where a view sees it while the light stays
  // high enough to light the ground; NaN: exactly where the light comes from.
  float moonDiscElevation = std::numeric_limits<float>::quiet_NaN();
  bool shadows = true;              // the player's shadow setting
  float shadowDistance = 30;        // metres from the main camera that get shadows
  int shadowMapSize = 1024;
};

// Towards the moon disc, for a sun light shining along `sunDirection`.
inline Vec3 MoonDiscDirection(const RenderSettings& s, Vec3 sunDirection) {
  const Vec3 towards = -sunDirection;
  const float flat = std::sqrt(towards.x * towards.x + towards.z * towards.z);
  if (std::isnan(s.moonDiscElevation) || flat < 1e-4f) return towards;
  const float up = glm::radians(s.moonDiscElevation);
  return {towards.x / flat * std::cos(up), std::sin(up), towards.z / flat * std::cos(up)};
}

}  // namespace jm::platform
