#pragma once
// The village graveyard and the edge of the world: the bamboo fence round the
// whole place (nobody walks off the ground), the gate in the low wall with its
// leaves standing open and a plank over it, frangipani (kamboja) trees, dirt
// paths between the rows and a row of old graves at the back. The graves the
// visits and events use, with their mounds and headstones, are the visit
// layout's (VisitLayout); their shapes are here (MoundMesh, HeadstoneMesh).
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace jm::platform {
class Scene;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class GraveyardProps {
 public:
  // The fence round everything, in x and z (metres).
  static constexpr float kWest = -20, kEast = 14, kSouth = -23, kNorth = 19;

  static void Build(platform::Scene& scene, platform::SceneObject& root);
  // A bamboo fence from a to b (x, z; along one axis): poles, two rails and one solid collider.
  static void Fence(platform::Scene& scene, platform::SceneObject& parent, const char* name, platform::Vec2 a,
                    platform::Vec2 b);
  // A grave's mound about its centre, `size` as its collider: a low kerb and a rounded top.
  static platform::MeshPtr MoundMesh(const platform::Vec3& size);
  // A headstone about its centre, `size` as its collider; `shape` picks one of four.
  static platform::MeshPtr HeadstoneMesh(const platform::Vec3& size, int shape);
};

}  // namespace jm
