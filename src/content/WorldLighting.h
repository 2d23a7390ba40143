#pragma once
// The night's light and air around the house: the moon as the cold, low sun
// with a long shadow (the sky event's lightning brightens it), warm lamps of
// about 3000 K that shimmer (the old tubes stutter, the kerosene lamp
// flickers), little ambient so the corners stay dark for the flashlight, thin
// haze everywhere and a low ground fog thickening toward the graveyard, and the
// night sky. The lamps' places match the lamp props the house puts up.
#include "platform/core/Math.h"

namespace jm::platform {
class Scene;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class WorldLighting {
 public:
  // The ground fog grows past this line toward the graveyard (the world's -X).
  static constexpr float kGroundFogStartX = -6;
  // The moon: its bearing (degrees from +z toward +x) over the graveyard's far
  // corner, where the yard, gate and graveyard views look; its light comes from
  // kMoonLightElevation, its disc hangs lower, at kMoonDiscElevation, where
  // those views see it over the fences.
  static constexpr float kMoonBearing = 240;
  static constexpr float kMoonLightElevation = 30;
  static constexpr float kMoonDiscElevation = 5;

  // Puts the moon and the lamps under `root` and sets the renderer's ambient,
  // fog and sky (when a renderer runs).
  static void Build(platform::Scene& scene, platform::SceneObject& root);
  // Makes `room` (or adds to it) a light room spanning `min`..`max` on the
  // ground plan (wall line to wall line), floor to ceiling: its lamps light it
  // and nothing beyond its walls.
  static void AddRoomBox(platform::SceneObject& room, platform::Vec2 min, platform::Vec2 max, float ceiling = kCeiling);
  static constexpr float kCeiling = 2.8f;
};

}  // namespace jm
