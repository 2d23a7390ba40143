#include "content/HouseBuilder.h"

#include "content/GraveyardProps.h"
#include "content/InteriorProps.h"
#include "content/MaterialLibrary.h"
#include "content/StaticBlock.h"
#include "content/WorldLighting.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace jm {

using namespace jm::platform;

namespace {
constexpr float kCeiling = 2.8f;
constexpr float kThick = 0.2f;

struct Paints {
  MaterialPtr plaster, whitewash, wood, tile, ceiling, soil, bamboo, stone, water, cloth, metal, leaf, glow, flame, mat;
};

// The shared materials of the library: everything of one surface is one batch.
Paints MakePaints() {
  auto m = [](const char* name) { return MaterialLibrary::Get(name); };
  return {m("plaster"), m("whitewash"), m("darkwood"), m("tile"),  m("ceiling"), m("dirt"),     m("bamboo"), m("stone"),
          m("water"),   m("cloth"),     m("metal"),    m("leaf"),  m("tubeglow"), m("flame"),   m("mat")};
}

SceneObject& Prop(Scene& scene, SceneObject& parent, const std::string& name, const Vec3& centre, MeshPtr mesh,
                  const MaterialPtr& paint, const Vec3& euler = Vec3(0)) {
  return StaticProp(scene, parent, name, centre, std::move(mesh), paint, euler);
}

struct WallPlan {
  const char* name;
  Vec2 a, b;  // ends in x, z; the wall runs along one axis
  float gapFrom = 0, gapTo = 0;
  float height = kCeiling;
};

void Wall(Scene& scene, SceneObject& parent, const WallPlan& w, const MaterialPtr& paint) {
  const bool alongZ = w.a.x == w.b.x;
  const float from = alongZ ? w.a.y : w.a.x, to = alongZ ? w.b.y : w.b.x;
  auto piece = [&](float s, float e, const char* part) {
    if (e - s < 0.01f) return;
    const float mid = (s + e) / 2, len = e - s;
    const Vec3 centre = alongZ ? Vec3(w.a.x, w.height / 2, mid) : Vec3(mid, w.height / 2, w.a.y);
    const Vec3 size = alongZ ? Vec3(kThick, w.height, len) : Vec3(len, w.height, kThick);
    StaticBlock(scene, parent, std::string(w.name) + part, centre, size, paint);
  };
  if (w.gapTo <= w.gapFrom) {
    piece(from, to, "");
    return;
  }
  piece(from, w.gapFrom, "A");
  piece(w.gapTo, to, "B");
  // A dark wooden lintel over the doorway. The navigation mesh would take a static
  // one for too low a passage, so it is a body that never moves: solid to rays
  // (what is behind it stays hidden) and to thrown items, left out of the mesh.
  const float mid = (w.gapFrom + w.gapTo) / 2, len = w.gapTo - w.gapFrom, lintel = w.height - 2.1f;
  if (lintel > 0.01f) {
    const Vec3 c = alongZ ? Vec3(w.a.x, 2.1f + lintel / 2, mid) : Vec3(mid, 2.1f + lintel / 2, w.a.y);
    const Vec3 s = alongZ ? Vec3(kThick, lintel, len) : Vec3(len, lintel, kThick);
    SceneObject& o = Prop(scene, parent, std::string(w.name) + "Lintel", c, MeshFactory::Box(s), paint);
    o.AddComponent<BoxCollider>(s);
    o.AddComponent<RigidBody>(RigidBody::Def{.kinematic = true, .useGravity = false});
  }
}

void Walls(Scene& scene, SceneObject& root, const Paints& p) {
  const std::vector<WallPlan> plaster = {
      {"FrontWall", {-4.5f, 4.5f}, {5, 4.5f}, -1, 1},
      {"WestWall", {-4.5f, -12}, {-4.5f, 4.5f}, HouseBuilder::kStoreExitZ - 0.5f, HouseBuilder::kStoreExitZ + 0.5f},
      {"EastWallFront", {5, 3}, {5, 4.5f}},
      {"EastWall", {5, -12}, {5, -3}},
      {"BackWall", {-4.5f, -12}, {5, -12}, -0.6f, 0.6f},
  };
  for (const auto& w : plaster) Wall(scene, root, w, p.plaster);
  const std::vector<WallPlan> inner = {
      {"CounterWallWest", {-4.5f, -0.35f}, {-1.5f, -0.35f}},
      {"CounterWallEast", {1.5f, -0.35f}, {5, -0.35f}},
      {"WorkRoomBack", {-4.5f, -4.5f}, {5, -4.5f}, -0.6f, 0.6f},
      {"ToolRoomWall", {-1, -12}, {-1, -4.5f}, -7.1f, -6.1f},
      {"BedroomWall", {1, -12}, {1, -4.5f}, -11.5f, -10.5f},
      // The store room in the west of the work room; its far door opens on the path to the graveyard.
      {"GudangWall", {HouseBuilder::kStoreWallX, -4.5f}, {HouseBuilder::kStoreWallX, -0.35f}, HouseBuilder::kStoreDoorZ - 0.45f,
       HouseBuilder::kStoreDoorZ + 0.45f},
  };
  for (const auto& w : inner) Wall(scene, root, w, p.whitewash);
  StaticBlock(scene, root, "Ceiling", {0.25f, kCeiling + 0.05f, -3.75f}, {9.7f, 0.1f, 16.7f}, p.ceiling);
  CastsNoShadow(Prop(scene, root, "TileFloor", {0.25f, 0.01f, -3.75f}, MeshFactory::Box({9.4f, 0.02f, 16.4f}), p.tile));
}

// The rooms' lamps light their own room only, wall line to wall line. The
// front room and the work room behind the counter are one space.
void LightRooms(Scene& scene, SceneObject& root) {
  auto room = [&](const char* name) -> SceneObject& { return scene.CreateObject(name, &root); };
  SceneObject& front = room("RuangDepanTerang");
  WorldLighting::AddRoomBox(front, {-4.5f, -0.35f}, {5, 4.5f});
  WorldLighting::AddRoomBox(front, {HouseBuilder::kStoreWallX, -4.5f}, {5, -0.35f});
  WorldLighting::AddRoomBox(room("GudangTerang"), {-4.5f, -4.5f}, {HouseBuilder::kStoreWallX, -0.35f});
  WorldLighting::AddRoomBox(room("RuangAlatTerang"), {-4.5f, -12}, {-1, -4.5f});
  WorldLighting::AddRoomBox(room("LorongTerang"), {-1, -12}, {1, -4.5f});
  WorldLighting::AddRoomBox(room("KamarTerang"), {1, -12}, {5, -4.5f});
}

void BuildBedroom(Scene& scene, SceneObject& root, const Paints& p) {
  StaticBlock(scene, root, "Lemari", {4.6f, 0.9f, -10.6f}, {0.6f, 1.8f, 1.2f}, p.wood);
  SceneObject& wake = scene.CreateObject("WakeUpPoint", &root);
  wake.transform().SetPosition(HouseBuilder::kWakeUp);
}

void BuildWorkRoom(Scene& scene, SceneObject& root, const Paints& p) {
  // The shop counter, the boards and the signs are the fixtures (HouseFixtures);
  // the clock, calendar and chair are InteriorProps.
  Prop(scene, root, "LampuTL", {0.5f, kCeiling - 0.04f, -2.4f}, MeshFactory::Box({1.2f, 0.05f, 0.08f}), p.glow);
}

void BuildToolRoom(Scene& scene, SceneObject& root, const Paints& p) {
  StaticBlock(scene, root, "MejaAlat", {HouseBuilder::kItemShelf.x, 0.45f, HouseBuilder::kItemShelf.z}, {0.8f, 0.9f, 1.6f}, p.wood);
  for (int i = 0; i < 3; ++i)
    StaticBlock(scene, root, "RakAlat" + std::to_string(i), {-4.2f, 0.6f + 0.55f * static_cast<float>(i), -9.5f},
          {0.4f, 0.04f, 2.0f}, p.wood);
  Prop(scene, root, "LampuTempel", {-2.8f, kCeiling - 0.05f, -8}, MeshFactory::Box({0.5f, 0.05f, 0.08f}), p.glow);
}

// Dark and cluttered: no lamp of its own, the flashlight finds the way to its far door.
void BuildStoreRoom(Scene& scene, SceneObject& root, const Paints& p) {
  for (int i = 0; i < 3; ++i)
    StaticBlock(scene, root, "RakGudang" + std::to_string(i), {-4.2f, 0.5f + 0.6f * static_cast<float>(i), -3.3f},
                {0.45f, 0.04f, 1.9f}, p.wood);
  StaticBlock(scene, root, "TiangRakGudang", {-4.2f, 0.9f, -2.33f}, {0.45f, 1.8f, 0.04f}, p.wood);
  for (int i = 0; i < 3; ++i)
    Prop(scene, root, "Kardus", {-4.2f, 0.68f + 0.6f * static_cast<float>(i), -3.9f + 0.5f * static_cast<float>(i)},
         MeshFactory::Box({0.35f, 0.32f, 0.4f}), p.bamboo);
  StaticBlock(scene, root, "KarungBeras", {-2.95f, 0.28f, -0.72f}, {0.5f, 0.56f, 0.45f}, p.whitewash);
  StaticBlock(scene, root, "KarungBeras", {-2.95f, 0.22f, -1.25f}, {0.5f, 0.44f, 0.5f}, p.whitewash);
  Prop(scene, root, "Sapu", {-2.85f, 0.75f, -4.25f}, MeshFactory::Cylinder(0.02f, 1.5f, 6), p.bamboo, {0, 0, 8});
  CastsNoShadow(Prop(scene, root, "JalanPintas", {-5.6f, 0.005f, 0.9f}, MeshFactory::Box({1.2f, 0.01f, 4.4f}),
                     MaterialLibrary::Get("path")));
}

void BuildFrontRoom(Scene& scene, SceneObject& root, const Paints& p) {
  // The television on it, the bench, the sandals and the plants are InteriorProps.
  StaticBlock(scene, root, "Kabinet", {-3.9f, 0.35f, 3.0f}, {0.6f, 0.7f, 1.4f}, p.wood);
  Prop(scene, root, "LampuDepan", {0, kCeiling - 0.05f, 2.2f}, MeshFactory::Box({1.0f, 0.05f, 0.08f}), p.glow);
}

void BuildWell(Scene& scene, SceneObject& root, const Paints& p) {
  const Vec3 c = HouseBuilder::kWell;
  // The rim is a ring of stones round an open shaft, so the water shows in it;
  // one box is its collider, the walkable world it always was.
  SceneObject& well = scene.CreateObject("SumurBatu", &root);
  well.transform().SetPosition(c + Vec3(0, 0.4f, 0));
  well.AddComponent<BoxCollider>(Vec3(1.5f, 0.8f, 1.5f));
  constexpr int kStones = 12;
  std::vector<MeshPart> stones;
  for (int i = 0; i < kStones; ++i) {
    const float a = glm::radians(360.0f * static_cast<float>(i) / kStones);
    stones.push_back({MeshFactory::Box({0.4f, 0.82f, 0.22f}),
                      PartAt({0.7f * std::cos(a), 0, 0.7f * std::sin(a)}, {0, -glm::degrees(a) - 90, 0})});
  }
  Prop(scene, well, "SumurCincin", c + Vec3(0, 0.4f, 0), MeshFactory::Merge(stones, false, "SumurCincin"), p.stone);
  Prop(scene, well, "AirSumur", c + Vec3(0, 0.5f, 0), MeshFactory::Cylinder(0.62f, 0.04f, 16), p.water);
  for (float dx : {-0.85f, 0.85f}) Prop(scene, well, "Tiang", c + Vec3(dx, 1.2f, 0), MeshFactory::Box({0.1f, 1.6f, 0.1f}), p.wood);
  Prop(scene, well, "Engkol", c + Vec3(0, 1.6f, 0), MeshFactory::WellHandle(), p.wood);
  Prop(scene, well, "Tali", c + Vec3(0, 1.15f, 0), MeshFactory::Cylinder(0.015f, 0.9f, 6), p.bamboo);
  Prop(scene, well, "Ember", c + Vec3(0.56f, 0.95f, 0.42f), MeshFactory::Cylinder(0.16f, 0.28f, 10), p.metal);  // on the rim
  StaticBlock(scene, root, "TiangLampu", {-3.2f, 0.8f, -15.6f}, {0.08f, 1.6f, 0.08f}, p.wood);
  Prop(scene, root, "Pelita", {-3.2f, 1.68f, -15.6f}, MeshFactory::Cylinder(0.07f, 0.16f, 8), p.flame);
}

void BuildYard(Scene& scene, SceneObject& root, const Paints& p) {
  CastsNoShadow(StaticBlock(scene, root, "GroundYard", {-3, -0.1f, -20}, {40, 0.2f, 12}, p.soil));
  GraveyardProps::Fence(scene, root, "PagarBambuBarat", {-7, -22}, {-7, -4});
  GraveyardProps::Fence(scene, root, "PagarBambuSelatan", {-7, -22}, {5, -22});
  GraveyardProps::Fence(scene, root, "PagarBambuTimur", {5, -22}, {5, -12});
  BuildWell(scene, root, p);
}

void BuildGraveyardGate(Scene& scene, SceneObject& root, const Paints& p) {
  for (float z : {1.9f, 4.1f}) StaticBlock(scene, root, "TiangGerbang", {-7, 0.7f, z}, {0.35f, 1.4f, 0.35f}, p.whitewash);
  const MaterialPtr path = MaterialLibrary::Get("path");
  CastsNoShadow(Prop(scene, root, "JalanTanah", {-12.5f, 0.005f, 3}, MeshFactory::Box({11, 0.01f, 1.4f}), path));
  CastsNoShadow(Prop(scene, root, "JalanSamping", {-5.75f, 0.005f, -4}, MeshFactory::Box({1.4f, 0.01f, 16}), path));
  // The fence round the place, the gate, the trees and the paths between the rows.
  GraveyardProps::Build(scene, root);
}

// The visit layout lays the ground and the visitors' counter; stand-ins keep the
// house walkable when it has not (a scene built without visits).
void GroundIfMissing(Scene& scene, SceneObject& root, const Paints& p) {
  if (!scene.FindIncludingInactive("Ground"))
    CastsNoShadow(StaticBlock(scene, root, "Ground", {-3, -0.1f, 4}, {40, 0.2f, 36}, p.soil));
  if (!scene.FindIncludingInactive("Counter")) StaticBlock(scene, root, "Counter", {0, 0.5f, 0}, {3, 1, 0.6f}, p.wood);
}

// Items that leave the play area (through the floor or past its edges) come back to the player.
void ResetVolumes(Scene& scene, SceneObject& root) {
  struct Box {
    Vec3 centre, size;
  };
  const Box boxes[] = {{{-3, -4, -2}, {70, 2, 70}},  {{-25, 5, -2}, {2, 20, 70}}, {{19, 5, -2}, {2, 20, 70}},
                       {{-3, 5, -29}, {70, 20, 2}}, {{-3, 5, 25}, {70, 20, 2}}};
  for (const Box& b : boxes) {
    SceneObject& o = scene.CreateObject("ResetPosCollider", &root);
    o.SetTag("ResetPosCollider");
    o.transform().SetPosition(b.centre);
    o.AddComponent<BoxCollider>(b.size, true);
  }
}

}  // namespace

void HouseBuilder::Light(Scene& scene, SceneObject& root) { WorldLighting::Build(scene, root); }

SceneObject& HouseBuilder::Build(Scene& scene) {
  SceneObject& root = scene.CreateObject("House");
  const Paints p = MakePaints();
  GroundIfMissing(scene, root, p);
  Walls(scene, root, p);
  LightRooms(scene, root);
  BuildWorkRoom(scene, root, p);
  BuildToolRoom(scene, root, p);
  BuildBedroom(scene, root, p);
  BuildStoreRoom(scene, root, p);
  BuildFrontRoom(scene, root, p);
  InteriorProps::Build(scene, root);
  BuildYard(scene, root, p);
  BuildGraveyardGate(scene, root, p);
  ResetVolumes(scene, root);
  Light(scene, root);
  return root;
}

}  // namespace jm
