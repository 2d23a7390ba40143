#pragma once
// Builds the first-person player: the character with its controller, the
// camera rig with head bob and the held-item holder, and the on-screen
// controls (stick, look area, interact and throw buttons, the bag bar, the
// crosshair and its label).
namespace jm::platform {
class Scene;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class Player;

struct PlayerRigOptions {
  int maxInventory = 3;
};

class PlayerRig {
 public:
  // Fills `body` (the player's scene object) and adds the controls under `canvas`.
  static Player& Build(platform::Scene& scene, platform::SceneObject& body, platform::SceneObject& canvas,
                       const PlayerRigOptions& options = {});
  // The layers the interaction ray tests: everything but the player, held items and the scanner view.
  static unsigned InteractionMask();
};

}  // namespace jm
