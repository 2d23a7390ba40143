#pragma once
// The house of the night shift, built around the visit points: the player's
// work room behind the visitors' counter, the tool room, the bedroom with the
// wake-up point, the store room, the back yard with the well, the path round to
// the graveyard gate, the night lighting and the volumes that send lost items
// back. The fixtures in it (bed, shop, boards, signs, doors, key) are HouseFixtures.
#include "platform/core/Math.h"

namespace jm::platform {
class Scene;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class HouseBuilder {
 public:
  // Where the house puts the player's places (world metres, floor height).
  static constexpr platform::Vec3 kWakeUp{3.2f, 0, -6.3f};
  static constexpr platform::Vec3 kBehindCounter{0, 0, -1.1f};
  static constexpr platform::Vec3 kWell{-1.5f, 0, -16.5f};
  static constexpr platform::Vec3 kGraveyardGate{-5.6f, 0, 3.0f};
  static constexpr platform::Vec3 kItemShelf{-2.9f, 0.95f, -6.4f};
  // The store room: its wall to the work room (x), its locked door and its far door (z).
  static constexpr float kStoreWallX = -2.6f;
  static constexpr float kStoreDoorZ = -3.85f;
  static constexpr float kStoreExitZ = -1.15f;

  // Builds everything under one root "House". The visitors' ground and counter
  // are built by the visit layout; when it has not built them, the house lays
  // its own so that it always stands on something.
  static platform::SceneObject& Build(platform::Scene& scene);
  // Night lighting: the moon as the sun with its shadow, warm room lamps, fog.
  static void Light(platform::Scene& scene, platform::SceneObject& root);
};

}  // namespace jm
