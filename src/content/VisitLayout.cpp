/*
 * Builds the places a visitor moves between as scene objects and hands them to the managers that
 * use them. BuildVisits loads npc.json, turns its layout section into geometry and named points,
 * builds the visitor templates, then stores the results in the NPC, spawner and game managers. The
 * helpers take world coordinates in metres, with the ground's top at y = 0. VisitPoints carries
 * plain pointers to scene objects, so they last only as long as those objects do.
 */
#include "content/VisitLayout.h"

#include "content/GraveyardProps.h"
#include "content/MaterialLibrary.h"
#include "content/StaticBlock.h"
#include "content/WorldLighting.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/AudioSetup.h"
#include "content/DataAsset.h"
#include "content/DialogPanel.h"
#include "content/VisitorTemplates.h"
#include "dialog/DialogManager.h"
#include "npc/BukaPintuRuqyah.h"
#include "npc/GraveManager.h"
#include "npc/NpcManager.h"
#include "npc/NpcSpawner.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "shift/GameManager.h"
#include "ui/CanvasManager.h"

namespace jm {

using namespace jm::platform;

namespace {

// Starting values that ReadLayout passes to the data reader. The grave rows (x) and columns (z)
// are not read there, so the count stays 3 * 4 = 12 graves whatever the data says.
struct Layout {
  Vec3 spawn{0, 0, 12}, waiting{0, 0, 1.2f}, quit{-3, 0, 14}, ruqyah{7.5f, 0, -0.5f}, grave{-11, 0, 2.5f};
  Vec3 counter{0, 0.5f, 0};
  Vec3 roomMin{5, 0, -3}, roomMax{10, 2.8f, 3};
  float doorZ = 1.5f;
  float wallX = -7, gateZ = 3;
  std::vector<float> rows{-9.5f, -12.5f, -15.5f}, columns{-2, 1, 4, 7};
};

Layout ReadLayout(const DataAsset& d) {
  Layout l;
  d.Read("spawn", l.spawn);
  d.Read("waiting", l.waiting);
  d.Read("quit", l.quit);
  d.Read("ruqyah", l.ruqyah);
  d.Read("grave", l.grave);
  d.Read("counter", l.counter);
  d.Read("ruqyahRoomMin", l.roomMin);
  d.Read("ruqyahRoomMax", l.roomMax);
  d.Read("ruqyahDoorZ", l.doorZ);
  d.Read("graveyardWallX", l.wallX);
  d.Read("graveyardGateZ", l.gateZ);
  return l;
}

// The position is set in world space after parenting, so a point under a mound still lands where
// the caller's coordinates say.
SceneObject& Point(Scene& scene, SceneObject& parent, const char* name, const Vec3& at) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.transform().SetPosition(at);
  return o;
}

// A wall from a to b along one axis (x or z), with an optional gap [gapFrom, gapTo].
void Wall(Scene& scene, SceneObject& parent, const std::string& name, Vec3 a, Vec3 b, float height, float gapFrom,
          float gapTo, const MaterialPtr& paint) {
  // The test is exact, so callers pass the same number for the shared coordinate. The end a must
  // be the lower one: with the ends swapped the length is negative and a wall without a gap is
  // dropped.
  const bool alongZ = a.x == b.x;
  const float from = alongZ ? a.z : a.x, to = alongZ ? b.z : b.x;
  auto piece = [&](float s, float e, const char* tag) {
    if (e - s < 0.01f) return;
    const float mid = (s + e) / 2, len = e - s;
    const Vec3 centre = alongZ ? Vec3(a.x, height / 2, mid) : Vec3(mid, height / 2, a.z);
    const Vec3 size = alongZ ? Vec3(0.2f, height, len) : Vec3(len, height, 0.2f);
    StaticBlock(scene, parent, name + tag, centre, size, paint);
  };
  // Equal gap ends, as in 0, 0, mean a solid wall. The default door at z = 1.5 in a wall from -3
  // to 3 gives a gap of 0.9 to 2.1, so piece A is 3.9 long and piece B 0.9.
  if (gapTo > gapFrom) {
    piece(from, gapFrom, "A");
    piece(gapTo, to, "B");
  } else {
    piece(from, to, "");
  }
}

void BuildGround(Scene& scene, SceneObject& root, const Layout& l) {
  CastsNoShadow(StaticBlock(scene, root, "Ground", {-3, -0.1f, 4}, {40, 0.2f, 36}, MaterialLibrary::Get("grass")));
  StaticBlock(scene, root, "Counter", l.counter, {3, 1, 0.6f}, MaterialLibrary::Get("wood"));
}

BukaPintuRuqyah& BuildRuqyahRoom(Scene& scene, SceneObject& root, const Layout& l) {
  SceneObject& room = scene.CreateObject("RuqyahRoom", &root);
  const MaterialPtr plaster = MaterialLibrary::Get("whitewash");
  const float h = l.roomMax.y, x0 = l.roomMin.x, x1 = l.roomMax.x, z0 = l.roomMin.z, z1 = l.roomMax.z;
  const float doorHalf = 0.6f;
  Wall(scene, room, "WallDoor", {x0, 0, z0}, {x0, 0, z1}, h, l.doorZ - doorHalf, l.doorZ + doorHalf, plaster);
  Wall(scene, room, "WallBack", {x1, 0, z0}, {x1, 0, z1}, h, 0, 0, plaster);
  Wall(scene, room, "WallLeft", {x0, 0, z0}, {x1, 0, z0}, h, 0, 0, plaster);
  Wall(scene, room, "WallRight", {x0, 0, z1}, {x1, 0, z1}, h, 0, 0, plaster);
  // Its own ceiling: the room is lit by its lamp, not by the moon.
  WorldLighting::AddRoomBox(room, {x0, z0}, {x1, z1}, h);
  StaticBlock(scene, room, "RuqyahCeiling", {(x0 + x1) / 2, h + 0.05f, (z0 + z1) / 2}, {x1 - x0 + 0.2f, 0.1f, z1 - z0 + 0.2f},
              MaterialLibrary::Get("ceiling"));
  // Tiled like the house and laid on the ground under the walls, over the
  // doorway's threshold to the house's tiles: drawn only, so the ground stays
  // what is walked on and what the navmesh is built from.
  const float sill = x0 - 0.05f;
  CastsNoShadow(StaticProp(scene, room, "RuqyahFloor", {(sill + x1) / 2, 0.01f, (z0 + z1) / 2},
                           MeshFactory::Box({x1 - sill, 0.02f, z1 - z0}), MaterialLibrary::Get("tile")));

  // The leaf hangs from its hinge; it has no collider so the walkable doorway stays open.
  SceneObject& hinge = scene.CreateObject("PintuRuqyah", &room);
  // The hinge stands at the low z edge of the gap and the leaf is offset by half its width, so
  // turning the hinge swings the door about its edge instead of its middle.
  hinge.transform().SetPosition({x0, 0, l.doorZ - doorHalf});
  SceneObject& leaf = scene.CreateObject("Leaf", &hinge);
  leaf.transform().SetLocalPosition({0, 1.05f, doorHalf});
  leaf.AddComponent<MeshRenderer>(MeshFactory::Box({0.06f, 2.1f, 2 * doorHalf}), MaterialLibrary::Get("darkwood"));

  SceneObject& volume = scene.CreateObject("RuqyahDoorTrigger", &room);
  volume.transform().SetPosition({x0, 1, l.doorZ});
  // Reaches 0.8 m to either side of the wall, so a visitor is inside the volume before reaching
  // the doorway itself.
  volume.AddComponent<BoxCollider>(Vec3(1.6f, 2, 2 * doorHalf), true);
  auto& door = volume.AddComponent<BukaPintuRuqyah>();
  door.pintunya = hinge;
  return door;
}

GraveManager& BuildGraveyard(Scene& scene, SceneObject& root, const Layout& l) {
  SceneObject& yard = scene.CreateObject("Kuburan", &root);
  const MaterialPtr wall = MaterialLibrary::Get("stone");
  Wall(scene, yard, "GraveyardWall", {l.wallX, 0, -4}, {l.wallX, 0, 10}, 0.8f, l.gateZ - 1, l.gateZ + 1, wall);
  auto& graves = yard.AddComponent<GraveManager>();
  const MaterialPtr soil = MaterialLibrary::Get("mound");
  const MaterialPtr stone = MaterialLibrary::Get("headstone");
  int n = 0;
  // Rows are the outer loop: Grave5 is in the second row (x = -12.5), second column (z = 1). The
  // spots are appended in the same order as the numbers.
  for (float x : l.rows)
    for (float z : l.columns) {
      const std::string name = fmt::format("Grave{}", n);
      const Vec3 moundSize{1.8f, 0.3f, 0.9f}, stoneSize{0.12f, 0.8f, 0.4f};
      SceneObject& mound = StaticBlock(scene, yard, name, {x, 0.15f, z}, moundSize, soil);
      // Low enough for the mesh to take for a step up; nobody walks over a grave.
      mound.AddComponent<NavArea>(NavArea::Kind::Blocked, Vec3(moundSize.x, 1.0f, moundSize.z));
      mound.GetComponent<MeshRenderer>()->SetMesh(GraveyardProps::MoundMesh(moundSize));
      // The stone is placed in world coordinates although the mound is its parent; at x - 0.8 it
      // stands just inside the end of a mound that reaches 0.9 from its centre.
      SceneObject& head = StaticBlock(scene, mound, name + "Nisan", {x - 0.8f, 0.5f, z}, stoneSize, stone);
      // Evaluates as (n * 7) % 5, giving 0, 2, 4, 1, 3 and then repeating, so graves next to each
      // other in the numbering pass different values.
      head.GetComponent<MeshRenderer>()->SetMesh(GraveyardProps::HeadstoneMesh(stoneSize, n * 7 % 5));
      ++n;
      // Events stand beside the mound, on the walkable path.
      graves.listGrave.emplace_back(&Point(scene, mound, "Spot", {x, 0, z - 0.95f}));
    }
  return graves;
}

}  // namespace

// The 0.25 climb stays below the 0.8 m graveyard wall and the 1 m counter, so neither becomes a
// step. The 0.3 radius is exactly two 0.15 cells.
NavMeshSettings VisitNavSettings() {
  NavMeshSettings s;
  s.cellSize = 0.15f;
  s.agentRadius = 0.3f;
  s.agentHeight = 1.8f;
  s.agentMaxClimb = 0.25f;
  return s;
}

VisitPoints BuildVisitLayout(Scene& scene, const DataAsset& layout) {
  const Layout l = ReadLayout(layout);
  SceneObject& root = scene.CreateObject("VisitLayout");
  BuildGround(scene, root, l);
  VisitPoints p;
  p.ruqyahDoor = &BuildRuqyahRoom(scene, root, l);
  p.graves = &BuildGraveyard(scene, root, l);
  p.spawn = &Point(scene, root, "SpawnPosition", l.spawn);
  p.waiting = &Point(scene, root, "PositionWaiting", l.waiting);
  p.quit = &Point(scene, root, "PositionQuit", l.quit);
  p.ruqyah = &Point(scene, root, "PositionRuqyah", l.ruqyah);
  p.grave = &Point(scene, root, "PositionGrave", l.grave);
  return p;
}

void BuildVisits(Scene& scene, GameManager& gm, CanvasManager& canvas, NpcManager& npcs) {
  const DataAsset data = DataAsset::Load("npc.json");
  BuildAudioManager(scene);
  const VisitPoints points = BuildVisitLayout(scene, data.Section("layout"));
  VisitorTemplates templates = BuildVisitorTemplates(scene, data.Section("visitor"));
  npcs.positionWaiting = points.waiting;
  npcs.positionQuit = points.quit;
  npcs.positionRuqyah = points.ruqyah;
  npcs.positionGrave = points.grave;
  // Only the looks are moved out; the man and woman templates are still read below.
  npcs.listSkinSetting = std::move(templates.looks);
  // The spawner and, further down, the dialog manager may be absent; their part is then skipped
  // and the rest is still wired.
  if (NpcSpawner* spawner = npcs.npcSpawner.get()) {
    spawner->npcManPrefab = templates.man;
    spawner->npcWomanPrefab = templates.woman;
    spawner->spawnPosition = points.spawn;
  }
  gm.graveManager = points.graves;
  if (DialogManager* dialog = gm.dialogManager.get()) BuildDialogPanel(scene, canvas, *dialog, data.Section("dialog"));
}

}  // namespace jm
