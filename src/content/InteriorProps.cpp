#include "content/InteriorProps.h"

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "content/HouseBuilder.h"
#include "content/MaterialLibrary.h"
#include "content/StaticBlock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"

namespace jm {

using namespace jm::platform;

namespace {

MaterialPtr M(const char* name) { return MaterialLibrary::Get(name); }

SceneObject& Multi(Scene& scene, SceneObject& parent, const char* name, const Vec3& at, float yaw, const PropLayers& layers) {
  return StaticLayeredProp(scene, parent, name, at, yaw, layers);
}

void Solid(SceneObject& o, const Vec3& size, float lift) {
  o.AddComponent<BoxCollider>(BoxCollider::Def{size, Vec3(0, lift, 0), false});
}

// The white plastic chair of every village house: seat, back and four splayed legs.
void Chair(Scene& scene, SceneObject& house, const Vec3& at, float yaw) {
  const MaterialPtr plastic = M("plastic");  // the blue plastic chair of every village house
  std::vector<MeshPart> p = {{MeshFactory::Box({0.46f, 0.04f, 0.44f}), PartAt({0, 0.45f, 0})},
                             {MeshFactory::Box({0.46f, 0.42f, 0.04f}), PartAt({0, 0.7f, -0.22f}, {-8, 0, 0})}};
  for (float x : {-0.2f, 0.2f})
    for (float z : {-0.19f, 0.19f})
      p.push_back({MeshFactory::Cylinder(0.018f, 0.46f, 6), PartAt({x, 0.22f, z}, {z * 20, 0, -x * 20})});
  SceneObject& chair = Multi(scene, house, "KursiPlastik", at, yaw, {{p, plastic}});
  Solid(chair, {0.46f, 0.9f, 0.46f}, 0.45f);
}

// The wall clock over the counter, facing the work room (-z).
void WallClock(Scene& scene, SceneObject& house) {
  const std::vector<MeshPart> rim = {{MeshFactory::Cylinder(0.2f, 0.05f, 20), PartAt({0, 0, 0}, {90, 0, 0})}};
  const std::vector<MeshPart> face = {{MeshFactory::Cylinder(0.17f, 0.055f, 20), PartAt({0, 0, -0.003f}, {90, 0, 0})}};
  const std::vector<MeshPart> hands = {{MeshFactory::Box({0.012f, 0.13f, 0.01f}), PartAt({0.02f, 0.05f, -0.035f}, {0, 0, -25})},
                                       {MeshFactory::Box({0.014f, 0.09f, 0.01f}), PartAt({-0.03f, -0.02f, -0.035f}, {0, 0, 120})}};
  Multi(scene, house, "JamDinding", {-1.9f, 2.1f, -0.5f}, 0, {{rim, M("darkwood")}, {face, M("paper")}, {hands, M("metal")}});
}

// A calendar with a red header and the month's sheet, hanging from a nail.
void Calendar(Scene& scene, SceneObject& house) {
  const std::vector<MeshPart> sheet = {{MeshFactory::Box({0.38f, 0.42f, 0.01f}), PartAt({0, -0.06f, 0})},
                                       {MeshFactory::Box({0.36f, 0.4f, 0.008f}), PartAt({0.005f, -0.07f, 0.008f}, {0, 0, 1.5f})}};
  const std::vector<MeshPart> header = {{MeshFactory::Box({0.4f, 0.12f, 0.015f}), PartAt({0, 0.2f, -0.002f})}};
  Multi(scene, house, "Kalender", {2.4f, 1.6f, -0.47f}, 180,
        {{sheet, M("paper")}, {header, M("cloth")}});
}

// A housing round the tube, so the glow is a lamp and not a floating bar.
void TubeHousing(Scene& scene, SceneObject& house, const Vec3& at, float length) {
  const std::vector<MeshPart> body = {{MeshFactory::Box({length + 0.1f, 0.03f, 0.14f}), PartAt({0, 0.035f, 0})},
                                      {MeshFactory::Box({0.03f, 0.06f, 0.14f}), PartAt({length / 2 + 0.05f, 0.01f, 0})},
                                      {MeshFactory::Box({0.03f, 0.06f, 0.14f}), PartAt({-length / 2 - 0.05f, 0.01f, 0})}};
  Multi(scene, house, "RumahLampu", at, 0, {{body, M("metal")}});
}

// An old box television on the front room's cabinet, its antenna spread.
void Television(Scene& scene, SceneObject& house) {
  const std::vector<MeshPart> body = {{MeshFactory::Box({0.5f, 0.44f, 0.42f}), PartAt({0, 0.22f, 0})}};
  const std::vector<MeshPart> screen = {{MeshFactory::Box({0.02f, 0.32f, 0.34f}), PartAt({0.255f, 0.23f, 0})}};
  const std::vector<MeshPart> antenna = {{MeshFactory::Cylinder(0.006f, 0.5f, 4), PartAt({0, 0.64f, -0.1f}, {-25, 0, 0})},
                                         {MeshFactory::Cylinder(0.006f, 0.5f, 4), PartAt({0, 0.64f, 0.1f}, {25, 0, 0})}};
  Multi(scene, house, "Televisi", {-3.9f, 0.7f, 3.0f}, 0,
        {{body, M("darkwood")},  // a wood-veneer cabinet set
         {screen, M("water")},    // dark and glossy
         {antenna, M("metal")}});
}

// A wooden bench where visitors would wait, against the front wall.
void Bench(Scene& scene, SceneObject& house) {
  std::vector<MeshPart> p = {{MeshFactory::Box({1.5f, 0.05f, 0.38f}), PartAt({0, 0.44f, 0})},
                             {MeshFactory::Box({1.5f, 0.3f, 0.04f}), PartAt({0, 0.72f, 0.17f})}};
  for (float x : {-0.68f, 0.68f})
    for (float z : {-0.15f, 0.15f}) p.push_back({MeshFactory::Box({0.05f, 0.44f, 0.05f}), PartAt({x, 0.22f, z})});
  SceneObject& bench = Multi(scene, house, "Bangku", {3.4f, 0, 4.12f}, 0, {{p, M("wood")}});
  Solid(bench, {1.5f, 0.9f, 0.4f}, 0.45f);
}

// A pair of rubber sandals left by the front door.
void Sandals(Scene& scene, SceneObject& house) {
  const MaterialPtr clog = M("darkwood");  // bakiak: wooden soles
  for (const auto& [x, z, yaw] : {std::tuple{1.3f, 4.05f, 8.0f}, std::tuple{1.55f, 4.1f, -5.0f}}) {
    const std::vector<MeshPart> sole = {{MeshFactory::Box({0.1f, 0.02f, 0.26f}), PartAt({0, 0.01f, 0})}};
    const std::vector<MeshPart> strap = {{MeshFactory::Box({0.1f, 0.025f, 0.02f}), PartAt({0, 0.03f, 0.04f}, {0, 0, 0})},
                                         {MeshFactory::Box({0.01f, 0.025f, 0.08f}), PartAt({0, 0.03f, 0.08f}, {0, 0, 0})}};
    std::vector<MeshPart> all = sole;
    all.insert(all.end(), strap.begin(), strap.end());
    Multi(scene, house, "Sandal", {x, 0.02f, z}, yaw, {{all, clog}});
  }
}

// A clay pot with a leafy plant, solid to walk against.
void Plant(Scene& scene, SceneObject& house, const Vec3& at) {
  const std::vector<MeshPart> pot = {{MeshFactory::Cylinder(0.2f, 0.36f, 10), PartAt({0, 0.18f, 0})},
                                     {MeshFactory::Cylinder(0.23f, 0.05f, 10), PartAt({0, 0.36f, 0})}};
  std::vector<MeshPart> leaves;
  for (int i = 0; i < 6; ++i) {
    const float a = 60.0f * static_cast<float>(i);
    const Vec3 out(std::sin(glm::radians(a)) * 0.14f, 0.62f + 0.05f * static_cast<float>(i % 3), std::cos(glm::radians(a)) * 0.14f);
    leaves.push_back({MeshFactory::Sphere(0.5f, 4, 6), PartAt(out, {35, a, 0}, {0.18f, 0.05f, 0.36f})});
  }
  leaves.push_back({MeshFactory::Sphere(0.16f, 4, 6), PartAt({0, 0.55f, 0})});
  SceneObject& plant = Multi(scene, house, "Pot", at, 0,
                             {{pot, M("roof")}, {leaves, M("leaf")}});  // terracotta
  Solid(plant, {0.42f, 0.7f, 0.42f}, 0.35f);
  scene.CreateObject("Tanaman", &plant).transform().SetPosition(at + Vec3(0, 0.6f, 0));
}

// A prayer mat: a raised field inside its border, flat on the floor (walkable).
void PrayerMat(Scene& scene, SceneObject& house, const Vec3& at, float yaw) {
  const std::vector<MeshPart> border = {{MeshFactory::Box({0.72f, 0.012f, 1.18f}), PartAt({0, 0.006f, 0})}};
  const std::vector<MeshPart> middle = {{MeshFactory::Box({0.58f, 0.014f, 0.86f}), PartAt({0, 0.008f, -0.06f})},
                                        {MeshFactory::Box({0.3f, 0.016f, 0.16f}), PartAt({0, 0.009f, 0.44f})}};
  // Laid on the tiles, not in them.
  std::vector<MeshPart> all = border;
  all.insert(all.end(), middle.begin(), middle.end());
  Multi(scene, house, "Sajadah", at + Vec3(0, 0.02f, 0), yaw, {{all, M("mat")}});
}

// A kerosene lamp: a tin base, a glass chimney and the flame inside it.
SceneObject& KeroseneLamp(Scene& scene, SceneObject& parent, const char* name, const Vec3& at) {
  const std::vector<MeshPart> tin = {{MeshFactory::Cylinder(0.07f, 0.08f, 10), PartAt({0, 0.04f, 0})},
                                     {MeshFactory::Cylinder(0.03f, 0.03f, 8), PartAt({0, 0.095f, 0})},
                                     {MeshFactory::Cylinder(0.045f, 0.015f, 8), PartAt({0, 0.29f, 0})}};
  const std::vector<MeshPart> chimney = {{MeshFactory::Cylinder(0.04f, 0.17f, 10), PartAt({0, 0.195f, 0})}};
  const std::vector<MeshPart> flame = {{MeshFactory::Sphere(0.5f, 4, 6), PartAt({0, 0.16f, 0}, {0, 0, 0}, {0.025f, 0.06f, 0.025f})}};
  return Multi(scene, parent, name, at, 0, {{tin, M("metal")}, {flame, M("flame")}, {chimney, M("whitewash")}});  // a milky chimney
}

// The ruqyah room: mats towards the back, a low table with the stand for the
// book, a bowl of water and a kerosene lamp, all clear of the door and the
// visitor's place in the middle.
void RuqyahRoom(Scene& scene, SceneObject& house) {
  SceneObject& room = scene.CreateObject("IsiRuangRuqyah", &house);
  PrayerMat(scene, room, {8.4f, 0, 1.9f}, 90);
  PrayerMat(scene, room, {8.4f, 0, -2.1f}, 90);
  std::vector<MeshPart> table = {{MeshFactory::Box({0.6f, 0.05f, 1.2f}), PartAt({0, 0.36f, 0})}};
  for (float x : {-0.25f, 0.25f})
    for (float z : {-0.55f, 0.55f}) table.push_back({MeshFactory::Box({0.05f, 0.34f, 0.05f}), PartAt({x, 0.17f, z})});
  const std::vector<MeshPart> stand = {{MeshFactory::Box({0.22f, 0.01f, 0.3f}), PartAt({0, 0.46f, -0.15f}, {0, 0, 40})},
                                       {MeshFactory::Box({0.22f, 0.01f, 0.3f}), PartAt({0, 0.46f, -0.15f}, {0, 0, -40})}};
  SceneObject& t = Multi(scene, room, "MejaRendah", {9.55f, 0, 0}, 0, {{table, M("darkwood")}, {stand, M("wood")}});
  Solid(t, {0.6f, 0.5f, 1.2f}, 0.25f);
  const std::vector<MeshPart> bowl = {{MeshFactory::Cylinder(0.12f, 0.07f, 12), PartAt({0, 0.035f, 0})}};
  const std::vector<MeshPart> water = {{MeshFactory::Cylinder(0.1f, 0.072f, 12), PartAt({0, 0.04f, 0})}};
  Multi(scene, room, "MangkukAir", {9.55f, 0.385f, 0.25f}, 0,
        {{bowl, M("stone")}, {water, M("water")}});
  KeroseneLamp(scene, room, "LampuMinyak",
               {InteriorProps::kRuqyahLampX, InteriorProps::kRuqyahLampY - 0.23f, InteriorProps::kRuqyahLampZ});
}

// The tool room's shelves: jars and bottles of oil and water, booklets of
// prayers, a rolled mat, and a bucket and a jerrycan on the floor beneath.
void ToolRoomShelves(Scene& scene, SceneObject& house) {
  const float x = -4.2f;
  std::vector<MeshPart> jars, books, mats;
  for (int shelf = 0; shelf < 3; ++shelf) {
    const float y = 0.62f + 0.55f * static_cast<float>(shelf);
    for (int i = 0; i < 5; ++i) {
      const float z = -10.3f + 0.38f * static_cast<float>(i) + 0.05f * static_cast<float>(shelf);
      if ((i + shelf) % 3 == 0) {
        for (int b = 0; b < 4; ++b)
          books.push_back({MeshFactory::Box({0.2f, 0.24f, 0.04f}), PartAt({x, y + 0.12f, z + 0.05f * static_cast<float>(b)}, {0, 0, b == 3 ? 12.0f : 0})});
      } else {
        const float h = 0.14f + 0.06f * static_cast<float>((i * 5 + shelf) % 3);
        jars.push_back({MeshFactory::Cylinder(0.05f, h, 8), PartAt({x + 0.05f * static_cast<float>(i % 2), y + h / 2, z})});
      }
    }
  }
  mats.push_back({MeshFactory::Cylinder(0.07f, 0.7f, 8), PartAt({x, 1.8f, -8.9f}, {90, 0, 0})});
  Multi(scene, house, "IsiRakAlat", {0, 0, 0}, 0, {{jars, M("metal")}, {books, M("cloth")}, {mats, M("mat")}});
  const std::vector<MeshPart> bucket = {{MeshFactory::Cylinder(0.15f, 0.28f, 10), PartAt({0, 0.14f, 0})}};
  SceneObject& b = Multi(scene, house, "EmberAlat", {-3.7f, 0, -11.4f}, 0, {{bucket, M("metal")}});
  Solid(b, {0.3f, 0.3f, 0.3f}, 0.15f);
  const std::vector<MeshPart> can = {{MeshFactory::Box({0.22f, 0.36f, 0.32f}), PartAt({0, 0.18f, 0})},
                                     {MeshFactory::Cylinder(0.03f, 0.06f, 6), PartAt({0.05f, 0.39f, 0.1f})}};
  SceneObject& c = Multi(scene, house, "JerigenAir", {-3.75f, 0, -7.6f}, 15, {{can, M("plastic")}});
  Solid(c, {0.26f, 0.4f, 0.34f}, 0.2f);
}

}  // namespace

void InteriorProps::Build(Scene& scene, SceneObject& house) {
  Chair(scene, house, {-1.6f, 0, -2.3f}, 20);
  Chair(scene, house, {1.8f, 0, -5.3f}, 150);  // in the bedroom's corner
  WallClock(scene, house);
  Calendar(scene, house);
  TubeHousing(scene, house, {0.5f, 2.8f - 0.06f, -2.4f}, 1.2f);
  TubeHousing(scene, house, {0, 2.8f - 0.06f, 2.2f}, 1.0f);
  Television(scene, house);
  Bench(scene, house);
  Sandals(scene, house);
  for (const Vec3& at : {Vec3(-4.05f, 0, 0.25f), Vec3(4.5f, 0, 0.25f), Vec3(-4.1f, 0, 4.1f)}) Plant(scene, house, at);
  PrayerMat(scene, house, {2.2f, 0, -8.6f}, 0);  // the bedroom's, facing the back wall
  KeroseneLamp(scene, house, "LampuMinyak", {4.6f, 1.8f, -10.35f});  // on the wardrobe
  RuqyahRoom(scene, house);
  ToolRoomShelves(scene, house);
}

}  // namespace jm
