/*
 * Builds the graveyard's dressing and the fence round the world from boxes, cylinders and spheres.
 * Parts are gathered in lists per material and drawn as one static prop, while collision comes
 * from a few plain boxes added separately, so the look can change without changing where the
 * player is stopped. Build places everything. The mound and headstone shapes are made about their
 * centre and fitted to a given size, so other code can use them with a collider of that same size.
 */
#include "content/GraveyardProps.h"

#include <array>
#include <string>
#include <vector>

#include "content/MaterialLibrary.h"
#include "content/StaticBlock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"

namespace jm {

using namespace jm::platform;

namespace {

// The tallest pole. The collider stands 0.3 higher, at 1.8.
constexpr float kFenceHeight = 1.5f;

MaterialPtr M(const char* name) { return MaterialLibrary::Get(name); }

SceneObject& Drawn(Scene& scene, SceneObject& parent, const std::string& name, const Vec3& at, const PropLayers& layers) {
  return StaticLayeredProp(scene, parent, name, at, 0, layers);
}

}  // namespace

// Poles side by side of slightly different heights, two rails, one collider.
void GraveyardProps::Fence(Scene& scene, SceneObject& parent, const char* name, Vec2 a, Vec2 b) {
  // Compared exactly, so both ends must share the same x to run along z; otherwise the fence runs
  // along x at a.y. `a` must be the lower end: with the ends swapped, len is negative and the loop
  // makes no poles.
  const bool alongZ = a.x == b.x;
  const float from = alongZ ? a.y : a.x, to = alongZ ? b.y : b.x, len = to - from;
  std::vector<MeshPart> poles;
  // Three heights of pole, each made once.
  std::array<MeshPtr, 3> pole;
  int i = 0;
  for (float s = from + 0.1f; s < to; s += 0.22f, ++i) {
    // Gives 0, 1, 2 in turn, for heights of 1.5, 1.38 and 1.26. The turn below repeats every four
    // poles, so the pattern as a whole comes round only after twelve, about 2.6 m.
    const int kind = (i * 7) % 3;
    const float h = kFenceHeight - 0.12f * static_cast<float>(kind);
    if (!pole[kind]) pole[kind] = MeshFactory::Box({0.09f, h, 0.09f});
    const Vec3 at = alongZ ? Vec3(0, h / 2, s - (from + to) / 2) : Vec3(s - (from + to) / 2, h / 2, 0);
    poles.push_back({pole[kind], PartAt(at, {0, static_cast<float>(i % 4) * 20, 0})});
  }
  // The rails run beside the poles: 0.07 is just under half a pole plus half a rail (0.045 +
  // 0.03), so they touch an unturned pole.
  for (float y : {0.45f, 1.1f})
    poles.push_back({MeshFactory::Box(alongZ ? Vec3(0.06f, 0.06f, len) : Vec3(len, 0.06f, 0.06f)),
                     PartAt({alongZ ? 0.07f : 0, y, alongZ ? 0 : 0.07f})});
  // The batcher merges static meshes by the 16 m ground cell their origin is
  // in: the origin is pulled into the cells the rest of the place stands in.
  const Vec3 centre = alongZ ? Vec3(a.x, 0, (from + to) / 2) : Vec3((from + to) / 2, 0, a.y);
  // For example, the north fence has its centre at (-3, 0, 19) and its origin at (-3, 0, 15.9).
  const Vec3 origin = glm::clamp(centre, Vec3(-15.9f, 0, -31.9f), Vec3(15.9f, 0, 15.9f));
  // Moves the parts back by what the clamp took, 3.1 in z for the north fence, so the fence is
  // still drawn where it was asked for. The translation is on the left to act after a part's own
  // turn. The collider below needs the same shift.
  for (MeshPart& part : poles) part.transform = glm::translate(Mat4(1.0f), centre - origin) * part.transform;
  SceneObject& side = Drawn(scene, parent, name, origin, {{poles, M("bamboo")}});
  const Vec3 size = alongZ ? Vec3(0.2f, kFenceHeight + 0.3f, len) : Vec3(len, kFenceHeight + 0.3f, 0.2f);
  side.AddComponent<BoxCollider>(BoxCollider::Def{size, centre - origin + Vec3(0, size.y / 2, 0), false});
}

namespace {

// A frangipani: a leaning trunk with two branches, leaf clumps and white flowers.
void Kamboja(Scene& scene, SceneObject& root, const Vec3& at, float turn) {
  // `turn` goes into the rotation of the parts but not into their positions, so branches, clumps
  // and collider keep the same offsets in every tree.
  const std::vector<MeshPart> wood = {
      {MeshFactory::Cylinder(0.12f, 1.8f, 7), PartAt({0.08f, 0.9f, 0}, {0, turn, -5})},
      {MeshFactory::Cylinder(0.07f, 1.2f, 6), PartAt({0.45f, 2.0f, 0.1f}, {0, turn, -40})},
      {MeshFactory::Cylinder(0.07f, 1.1f, 6), PartAt({-0.3f, 2.0f, -0.15f}, {20, turn, 35})}};
  std::vector<MeshPart> leaves, flowers;
  const Vec3 clumps[] = {{0.85f, 2.55f, 0.2f}, {-0.65f, 2.5f, -0.35f}, {0.1f, 2.75f, 0.0f}, {0.3f, 2.45f, -0.7f}};
  int k = 0;
  for (const Vec3& c : clumps) {
    leaves.push_back({MeshFactory::Sphere(0.5f, 4, 7), PartAt(c, {0, turn + 30.0f * static_cast<float>(k), 0}, {1.1f, 0.55f, 0.9f})});
    for (int f = 0; f < 3; ++f) {
      // Three flowers 120 degrees apart, started 40 degrees further on for each clump: the second
      // has them at 40, 160 and 280. They sit 0.22 above the centre of a clump that is 0.275 high
      // from centre to top.
      const float a = glm::radians(120.0f * static_cast<float>(f) + 40.0f * static_cast<float>(k));
      flowers.push_back({MeshFactory::Sphere(0.07f, 3, 5), PartAt(c + Vec3(std::sin(a) * 0.38f, 0.22f, std::cos(a) * 0.32f))});
    }
    ++k;
  }
  SceneObject& tree = Drawn(scene, root, "Kamboja", at, {{wood, M("darkwood")}, {leaves, M("leaf")}, {flowers, M("petal")}});
  // Only the trunk is solid, from the ground to 2.2, so one can walk under the leaves.
  tree.AddComponent<BoxCollider>(BoxCollider::Def{{0.3f, 2.2f, 0.3f}, {0.05f, 1.1f, 0}, false});
}

// The gate in the low wall: two leaves of bamboo standing open against the
// wall inside, taller posts and a plank across the top.
void Gate(Scene& scene, SceneObject& root) {
  const float x = -7, z0 = 1.75f, z1 = 4.25f;
  // Parts are relative to the frame at z = 3, hence the - 3: the posts stand at -1.25 and 1.25.
  // The plank is 2.9 long and reaches 0.12 past them on either side.
  std::vector<MeshPart> posts = {{MeshFactory::Box({0.16f, 2.6f, 0.16f}), PartAt({0, 1.3f, z0 - 3})},
                                 {MeshFactory::Box({0.16f, 2.6f, 0.16f}), PartAt({0, 1.3f, z1 - 3})},
                                 {MeshFactory::Box({0.2f, 0.3f, 2.9f}), PartAt({0, 2.45f, 0})}};
  SceneObject& frame = Drawn(scene, root, "GerbangMakam", {x, 0, 3}, {{posts, M("darkwood")}});
  // One collider per post, on objects of their own, leaves the opening between them free.
  // Positions are in world space even under a parent.
  for (float z : {z0, z1}) {
    SceneObject& post = scene.CreateObject("TiangGerbangTinggi", &frame);
    post.transform().SetPosition({x, 0, z});
    post.AddComponent<BoxCollider>(BoxCollider::Def{{0.16f, 2.6f, 0.16f}, {0, 1.3f, 0}, false});
  }
  // `dir` moves each leaf towards its post: 2.05 becomes 1.9 and 3.95 becomes 4.1, both 0.15 from
  // the post's centre. The poles run from -0.1 to -0.82 in x, away from the wall.
  for (const auto& [z, dir] : {std::pair{2.05f, -1.0f}, std::pair{3.95f, 1.0f}}) {
    std::vector<MeshPart> leaf;
    for (int i = 0; i < 5; ++i)
      leaf.push_back({MeshFactory::Box({0.07f, 1.1f, 0.07f}), PartAt({-0.1f - 0.18f * static_cast<float>(i), 0.6f, 0})});
    leaf.push_back({MeshFactory::Box({0.9f, 0.05f, 0.05f}), PartAt({-0.46f, 0.95f, 0.04f})});
    leaf.push_back({MeshFactory::Box({0.9f, 0.05f, 0.05f}), PartAt({-0.46f, 0.3f, 0.04f})});
    // Swung open into the graveyard, lying along the path's edge.
    Drawn(scene, frame, "DaunGerbang", {x - 0.05f, 0, z + dir * 0.15f}, {{leaf, M("bamboo")}});
  }
}

// A row of old graves at the north end: only dressing, not places of events.
void OldGraves(Scene& scene, SceneObject& root) {
  const MaterialPtr mound = M("mound"), stone = M("headstone");
  int n = 0;
  for (float x : {-9.5f, -12.5f, -15.5f}) {
    // The centre is at half the height, 0.12 of 0.24, so the mound rests on the ground.
    const Vec3 c{x, 0.12f, 10.2f}, size{1.7f, 0.24f, 0.85f};
    SceneObject& m = StaticProp(scene, root, "MakamTua" + std::to_string(n), c, GraveyardProps::MoundMesh(size), mound);
    m.AddComponent<BoxCollider>(size);
    m.AddComponent<NavArea>(NavArea::Kind::Blocked, Vec3(size.x, 1.0f, size.z));  // not a step to walk over
    const Vec3 s{0.12f, 0.6f, 0.36f};
    // The stone's centre is at 0.32 and it is 0.6 high, so its foot is sunk in the mound. n + 1
    // gives shapes 1, 2 and 3, and the lean alternates between -4 and 6 degrees.
    SceneObject& h = StaticProp(scene, m, "NisanTua", c + Vec3(-0.75f, 0.2f, 0), GraveyardProps::HeadstoneMesh(s, n + 1),
                                stone, {0, 0, n % 2 ? 6.0f : -4.0f});
    h.AddComponent<BoxCollider>(s);
    ++n;
  }
}

void Paths(Scene& scene, SceneObject& root) {
  // The strips lie midway between the old graves' x positions and end at z = 8.75, short of them.
  // Their underside is 0.001 above zero, which keeps it off the ground plane.
  const MaterialPtr path = M("path");
  for (float x : {-11.0f, -14.0f})
    CastsNoShadow(StaticProp(scene, root, "JalanKubur", {x, 0.006f, 2.5f}, MeshFactory::Box({0.9f, 0.01f, 12.5f}), path));
}

}  // namespace

MeshPtr GraveyardProps::MoundMesh(const Vec3& size) {
  // The kerb takes 40% of the height and the dome the rest. For a height of 0.24 the kerb is 0.096
  // and the dome's radius 0.144, so the top lands at 0.12, the collider's top. The sphere's lower
  // half is hidden in the kerb and the ground.
  const float kerb = size.y * 0.4f;
  return MeshFactory::Merge({{MeshFactory::Box({size.x, kerb, size.z}), PartAt({0, -size.y / 2 + kerb / 2, 0})},
                             {MeshFactory::Sphere(0.5f, 5, 10),
                              PartAt({0, -size.y / 2 + kerb, 0}, Vec3(0), {size.x * 0.96f, (size.y - kerb) * 2, size.z * 0.9f})}},
                            false, "Mound");
}

MeshPtr GraveyardProps::HeadstoneMesh(const Vec3& size, int shape) {
  const float w = size.z, t = size.x, h = size.y;
  // The second modulo brings negative shapes into range too: -1 gives 3, the plain slab.
  switch (((shape % 4) + 4) % 4) {
    // The slab ends at the cylinder's axis, w / 2 below the top, so the curve closes exactly at h
    // / 2. The quarter turn lays the cylinder along the stone's thickness.
    case 0:  // a slab with a rounded top
      return MeshFactory::Merge({{MeshFactory::Box({t, h - w / 2, w}), PartAt({0, -w / 4, 0})},
                                 {MeshFactory::Cylinder(w / 2, t, 12), PartAt({0, h / 2 - w / 2, 0}, {0, 0, 90})}},
                                false, "Nisan");
    // The cap is a box turned 45 degrees, centred on the post's top edge, so half of it shows as
    // the point.
    case 1:  // a post with a pointed cap
      return MeshFactory::Merge({{MeshFactory::Box({t, h * 0.78f, w * 0.7f}), PartAt({0, -h * 0.11f, 0})},
                                 {MeshFactory::Box({t, w * 0.5f, w * 0.5f}), PartAt({0, h * 0.28f, 0}, {45, 0, 0})}},
                                false, "Nisan");
    // The pieces meet at -0.3h and 0.3h. The foot and cap are thicker than `size.x`, so they stand
    // out a little from a collider of that size.
    case 2:  // a stepped stone: a wide foot, a narrower body, a cap
      return MeshFactory::Merge({{MeshFactory::Box({t * 1.3f, h * 0.2f, w}), PartAt({0, -h * 0.4f, 0})},
                                 {MeshFactory::Box({t, h * 0.6f, w * 0.75f}), PartAt({0, 0, 0})},
                                 {MeshFactory::Box({t * 1.2f, h * 0.12f, w * 0.9f}), PartAt({0, h * 0.36f, 0})}},
                                false, "Nisan");
    default:  // a plain slab
      return MeshFactory::Box(size);
  }
}

void GraveyardProps::Build(Scene& scene, SceneObject& root) {
  SceneObject& edge = scene.CreateObject("PagarDesa", &root);
  // In all four calls the lower coordinate comes first, as Fence needs.
  Fence(scene, edge, "PagarDesaUtara", {kWest, kNorth}, {kEast, kNorth});
  Fence(scene, edge, "PagarDesaSelatan", {kWest, kSouth}, {kEast, kSouth});
  Fence(scene, edge, "PagarDesaBarat", {kWest, kSouth}, {kWest, kNorth});
  Fence(scene, edge, "PagarDesaTimur", {kEast, kSouth}, {kEast, kNorth});
  Gate(scene, root);
  const struct {
    Vec3 at;
    float turn;
  } trees[] = {{{-8.5f, 0, 5.8f}, 0},   {{-14, 0, -1}, 70},      {{-11, 0, 9}, 140},
               {{-15.6f, 0, 12.8f}, 200}, {{-10.8f, 0, -4.3f}, 260}, {{-13.5f, 0, 11.5f}, 310}};
  // Kept inside the graveyard's 16 m ground cell: the batcher merges by cell.
  for (const auto& t : trees) Kamboja(scene, root, t.at, t.turn);
  OldGraves(scene, root);
  Paths(scene, root);
}

}  // namespace jm
