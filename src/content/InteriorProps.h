#pragma once
// The dressing of the rooms that sells the place: the plastic chair, the wall
// clock and the calendar behind the counter, the tube light's housing, the
// television on its cabinet and a bench in the front room, sandals by the
// front door, potted plants, prayer mats, kerosene lamps, and the ruqyah
// room's mats, low table, stand and water bowl. Each prop is one merged mesh
// of shared materials (MaterialLibrary), so it costs a draw per material at
// most, and the batcher folds the static ones together. Solid where a player
// would bump into it; kept off the visitors' routes.
namespace jm::platform {
class Scene;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class InteriorProps {
 public:
  // Where the ruqyah room's kerosene lamp stands (its flame; the light is set beside it).
  static constexpr float kRuqyahLampX = 9.55f, kRuqyahLampY = 0.62f, kRuqyahLampZ = 0.6f;

  static void Build(platform::Scene& scene, platform::SceneObject& house);
};

}  // namespace jm
