/*
 * Makes the fixed pieces of the world: paints, props that are only drawn, and solid blocks. A
 * builder creates the object under its parent, places it and marks its renderer static.
 * LeaveShadelessOutOfShadows runs after them, since it judges finished renderers by material name
 * and by position under the ceilings.
 */
#include "content/StaticBlock.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"

namespace jm {

using namespace jm::platform;

// Each call makes a new material, so pieces meant to share one must be given the same pointer. The
// name has meaning too: Shadeless looks for it in its list.
MaterialPtr Paint(const char* name, Color colour, Color glow) {
  auto m = std::make_shared<Material>(name);
  m->color = colour;
  m->emission = glow;
  return m;
}

SceneObject& StaticProp(Scene& scene, SceneObject& parent, const std::string& name, const Vec3& centre, MeshPtr mesh,
                        const MaterialPtr& paint, const Vec3& euler) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.transform().SetPosition(centre);
  o.transform().SetEulerAngles(euler);
  o.AddComponent<MeshRenderer>(std::move(mesh), paint).SetStatic(true);
  return o;
}

// Merges twice: first the shapes of a layer into one mesh, then the layers into one mesh with a
// submesh each. Parts and materials are pushed together, so submesh k is drawn with the material
// of layer k.
SceneObject& StaticLayeredProp(Scene& scene, SceneObject& parent, const std::string& name, const Vec3& at, float yaw,
                               const PropLayers& layers) {
  std::vector<MeshPart> parts;
  std::vector<MaterialPtr> materials;
  for (const auto& [shapes, material] : layers) {
    parts.push_back({MeshFactory::Merge(shapes, false, name), Mat4(1.0f)});
    materials.push_back(material);
  }
  SceneObject& o = scene.CreateObject(name, &parent);
  o.transform().SetPosition(at);
  o.transform().SetEulerAngles({0, yaw, 0});
  auto& r = o.AddComponent<MeshRenderer>(MeshFactory::Merge(parts, true, name), nullptr);
  r.SetSharedMaterials(materials);
  r.SetStatic(true);
  return o;
}

// The product works from right to left: scale, turn, then move. With scale 2 and `at` (1, 0, 0),
// the point (1, 0, 0) ends at (3, 0, 0).
Mat4 PartAt(const Vec3& at, const Vec3& euler, const Vec3& scale) {
  return glm::translate(Mat4(1.0f), at) * glm::mat4_cast(EulerToQuat(euler)) * glm::scale(Mat4(1.0f), scale);
}

// Returns the object, so it can wrap a builder's call; without a MeshRenderer nothing changes.
SceneObject& CastsNoShadow(SceneObject& o) {
  if (auto* r = o.GetComponent<MeshRenderer>()) r->castShadows = false;
  return o;
}

namespace {
// One material that is null or not on the list is enough to keep the shadow, and so is having no
// materials.
bool Shadeless(const MeshRenderer& r) {
  static constexpr std::string_view kShadeless[] = {"tubeglow", "flame", "water", "mat", "path", "grass", "tile", "dirt"};
  if (r.sharedMaterials().empty()) return false;
  for (const MaterialPtr& m : r.sharedMaterials())
    if (!m || std::find(std::begin(kShadeless), std::end(kShadeless), m->name()) == std::end(kShadeless)) return false;
  return true;
}

// Well inside the ceiling's outline and below it: clear of the walls at its edge.
bool UnderCeiling(const Vec3& p, const SceneObject& ceiling) {
  const auto* box = ceiling.GetComponent<BoxCollider>();
  if (!box) return false;
  // Under a ceiling 4 wide, a piece must stand less than 2 - 0.35 = 1.65 from the centre. The test
  // ignores rotation and scale, which suits the unturned boxes StaticBlock makes.
  constexpr float kEdge = 0.35f;
  const Vec3 c = ceiling.transform().position(), half = box->size() * 0.5f;
  return std::abs(p.x - c.x) < half.x - kEdge && std::abs(p.z - c.z) < half.z - kEdge && p.y < c.y - half.y;
}
}  // namespace

void LeaveShadelessOutOfShadows(SceneObject& root, const std::vector<const SceneObject*>& ceilings) {
  std::vector<MeshRenderer*> renderers;
  root.GetComponentsInChildren(renderers, true);
  for (MeshRenderer* r : renderers) {
    if (!r->isStatic()) continue;
    const Vec3 at = r->transform().position();
    bool roofed = false;
    // Null ceilings are skipped, and a ceiling is not tested against itself. The piece's origin
    // decides, not its extent.
    for (const SceneObject* c : ceilings) roofed = roofed || (c && c != &r->object() && UnderCeiling(at, *c));
    if (roofed || Shadeless(*r)) r->castShadows = false;
  }
}

// Collider and mesh get the same size and the transform stays unscaled, so what is seen is what is
// hit, and UnderCeiling can read the collider's size directly.
SceneObject& StaticBlock(Scene& scene, SceneObject& parent, const std::string& name, const Vec3& centre,
                         const Vec3& size, const MaterialPtr& paint) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.transform().SetPosition(centre);
  o.AddComponent<BoxCollider>(size);
  o.AddComponent<MeshRenderer>(MeshFactory::Box(size), paint).SetStatic(true);
  return o;
}

}  // namespace jm
