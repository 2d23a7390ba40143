#pragma once
// The fixtures of the house, each where a player would look for it: the bed in
// the bedroom, the shop counter with its goods in the work room's shop corner,
// the anomaly and warning boards on the store room's wall beside the counter,
// the coming-soon and reward-ad signs, the swinging doors of the inner doorways
// (standing open when the night starts), and the store room's locked door with
// its key lying in the dark far corner of the back yard. Labels over the
// doorways show the way.
#include "platform/core/Math.h"

namespace jm::platform {
class Scene;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class ItemPickUp;
class ItemPickUpInteract;
class ItemInteractRotate;

struct HouseFixturePlaces {
  platform::SceneObject* shopSpawn = nullptr;  // where bought items appear
  ItemInteractRotate* storeDoor = nullptr;
  ItemPickUpInteract* key = nullptr;
};

class HouseFixtures {
 public:
  static constexpr platform::Vec3 kBed{4.3f, 0, -6.4f};
  static constexpr platform::Vec3 kShopCounter{3.9f, 0, -2.6f};
  static constexpr platform::Vec3 kShopSpawn{3.5f, 1.25f, -2.4f};
  static constexpr platform::Vec3 kKeyPlace{4.2f, 0.3f, -21.2f};

  // Under `house`. The key is a copy of `keyTemplate`; without one the store room stays shut.
  static HouseFixturePlaces Build(platform::Scene& scene, platform::SceneObject& house, const ItemPickUp* keyTemplate);
};

}  // namespace jm
