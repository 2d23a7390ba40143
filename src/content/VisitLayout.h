#pragma once
// The places a visit runs between, in plain geometry on the navigation mesh:
// the ground, the spawn point, the waiting spot in front of the counter, the
// exit, the ruqyah room with its door and the graveyard with its graves. The
// house dressing is built around these points and keeps them.
#include "platform/core/Math.h"
#include "platform/nav/NavMeshSettings.h"

namespace jm::platform {
class Scene;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class DataAsset;
class GraveManager;
class BukaPintuRuqyah;
class GameManager;
class CanvasManager;
class NpcManager;

struct VisitPoints {
  platform::SceneObject* spawn = nullptr;
  platform::SceneObject* waiting = nullptr;
  platform::SceneObject* quit = nullptr;
  platform::SceneObject* ruqyah = nullptr;
  platform::SceneObject* grave = nullptr;
  GraveManager* graves = nullptr;
  BukaPintuRuqyah* ruqyahDoor = nullptr;
};

// The walkable surface for people of the house: 0.3 m wide, 1.8 m tall, who
// step over a kerb but not onto the counter or the graves.
platform::NavMeshSettings VisitNavSettings();

// `layout` is the "layout" section of data/npc.json.
VisitPoints BuildVisitLayout(platform::Scene& scene, const DataAsset& layout);

// Everything a visit needs, from data/npc.json: the layout, the visitor
// templates and looks, the pool's and the manager's points, the dialog panel
// with its voices, and the audio manager.
void BuildVisits(platform::Scene& scene, GameManager& gm, CanvasManager& canvas, NpcManager& npcs);

}  // namespace jm
