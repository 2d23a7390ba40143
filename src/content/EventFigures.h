#pragma once
// The shapes of the night events, built from primitives: the ritual figure
// kneeling in black with its candles, incense and offering and the bar over it,
// the pig demon (dark, low, with glowing eyes) and its candle.
#include "platform/core/Math.h"
#include "platform/render/ParticleSettings.h"

namespace jm::platform {
class Animator;
class Image;
class Scene;
class SceneObject;
}  // namespace jm::platform

namespace jm {

struct RitualParts {
  platform::Animator* figure = nullptr;  // triggers "Anim0".."Anim2"
  platform::Image* bar = nullptr;        // fills as the ritual goes on
};

// The events' smoke: particles per second, seconds each lives, rising speed, cone
// in degrees, size at birth and at death, colour at birth (it fades to clear).
struct SmokeLook {
  float rate, lifetime, speed, cone, startSize, endSize;
  platform::Color colour;
};

class EventFigures {
 public:
  static platform::ParticleSettings Smoke(const SmokeLook& look);
  // Under `root`, which stands 0.25 above the ground and faces the grave (+Z).
  static RitualParts Ritual(platform::Scene& scene, platform::SceneObject& root);
  // The pig, facing +Z, its feet at its object's origin; animated with "IsWalk".
  static platform::SceneObject& Pig(platform::Scene& scene, platform::SceneObject& root);
  // The candle on its black cloth, its foot at its object's origin.
  static platform::SceneObject& Candle(platform::Scene& scene, platform::SceneObject& root);
};

}  // namespace jm
