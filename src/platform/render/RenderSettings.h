#pragma once
// The look of the loaded scene: ambient light, fog, the night sky, the sun and
// the shadow and resolution settings. Kept by the Renderer.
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
  bool shadows = true;              // the player's shadow setting
  float shadowDistance = 30;        // metres from the main camera that get shadows
  int shadowMapSize = 1024;
};

}  // namespace jm::platform
