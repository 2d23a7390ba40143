/*
 * Builds the inactive models that visitors are copied from, one per gender, and a library of
 * renderers for the look variants. The variants come first, filling one map from a variant's mesh
 * to its limb pieces; templates and library then share those meshes, so a mesh taken from the
 * library is found in the map by pointer. Paints are copied for each part's renderer instead.
 * Within a template the skeleton must exist before the parts, which look up joints by name, and
 * the parts before the limb pieces, which take their paints from them.
 */
#include "content/VisitorTemplates.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "content/DataAsset.h"
#include "content/VisitorAnimations.h"
#include "content/VisitorLookCamera.h"
#include "content/VisitorLookParts.h"
#include "content/VisitorLookRig.h"
#include "npc/NpcController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace jm {

using namespace jm::platform;

namespace {

// Indexed by the NpcSkinMesh value, so the order must follow that enum. "Mulut" and "Sepatu" must
// also match the joint names in BuildSkeleton: that match is what puts those two renderers on the
// joints themselves.
const std::array<const char*, kNpcSkinMeshCount> kPartNames{"Alis", "Baju", "Body", "Celana", "Jenggot",
                                                            "Mata", "Mulut", "Rambut", "Sepatu"};

// Every variant of every part for one gender, built once and shared by the
// look library and the template's first dressing (so meshes match by pointer).
struct GenderLooks {
  // Outer index is the part, inner index the variant number.
  std::array<std::vector<LookVariant>, kNpcSkinMeshCount> parts;
};

GenderLooks BuildGenderLooks(bool woman, VisitorLookRig::Extras& extras) {
  GenderLooks g;
  for (int p = 0; p < kNpcSkinMeshCount; ++p) {
    const auto part = static_cast<NpcSkinMesh>(p);
    for (int v = 0; v < LookVariantCount(part); ++v) {
      LookVariant variant = BuildLookVariant(part, woman, v);
      // A variant without a mesh has no key here, so when it is worn VisitorLookRig::Dress finds
      // no entry and leaves the limb meshes as they were. The entry is written before the move
      // below empties the variant.
      if (variant.mesh) extras[variant.mesh.get()] = variant.extras;
      g.parts[static_cast<std::size_t>(p)].push_back(std::move(variant));
    }
  }
  return g;
}

// Makes a new Material for each entry, so changing a paint on one renderer leaves the others
// alone. Entries must not be null, since each is dereferenced.
std::vector<MaterialPtr> CopyPaints(const std::vector<MaterialPtr>& paints) {
  std::vector<MaterialPtr> out;
  for (const MaterialPtr& m : paints) out.push_back(std::make_shared<Material>(*m));
  return out;
}

MeshRenderer& AddRenderer(SceneObject& o, const LookVariant& v) {
  auto& r = o.AddComponent<MeshRenderer>(v.mesh, nullptr);
  r.SetSharedMaterials(CopyPaints(v.paints));
  return r;
}

SkinMeshNpcSetting BuildLooks(Scene& scene, SceneObject& library, NpcGender gender, const GenderLooks& looks) {
  SkinMeshNpcSetting setting;
  setting.npcGender = gender;
  const bool woman = gender == NpcGender::Woman;
  for (int p = 0; p < kNpcSkinMeshCount; ++p) {
    auto& list = setting.ListFor(static_cast<NpcSkinMesh>(p));
    const auto& variants = looks.parts[static_cast<std::size_t>(p)];
    // A variant with a null mesh still gets an object and a list entry, so list position and
    // variant number stay equal. Part 7, variant 2 of the woman becomes "WomanRambut2".
    for (std::size_t v = 0; v < variants.size(); ++v) {
      SceneObject& o = scene.CreateObject(fmt::format("{}{}{}", woman ? "Woman" : "Man", kPartNames[p], v), &library);
      list.emplace_back(&AddRenderer(o, variants[v]));
    }
  }
  return setting;
}

void ReadVisitor(NpcController& npc, const DataAsset& d) {
  d.Read("minPicth", npc.npcData.minPicth);
  d.Read("maxPicth", npc.npcData.maxPicth);
  d.Read("amountPaymentInK", npc.amountPaymentInK);
  d.Read("amountCompensationInK", npc.amountCompensationInK);
}

// A joint or part anywhere below the model, by name.
SceneObject* Find(const SceneObject& root, std::string_view name) {
  // Depth first, and the root itself is not tested. With duplicate names the first one met wins,
  // so names below a model should stay distinct.
  for (const auto& child : root.children()) {
    if (child->name() == name) return child.get();
    if (SceneObject* found = Find(*child, name)) return found;
  }
  return nullptr;
}

// The position is relative to the parent joint, not to the model.
SceneObject& Joint(Scene& scene, SceneObject& parent, const char* name, const Vec3& at) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.transform().SetLocalPosition(at);
  return o;
}

// The model's joints, named as the clips name them (see VisitorAnimations.h).
void BuildSkeleton(Scene& scene, SceneObject& model) {
  using J = VisitorJoints;
  SceneObject& hips = Joint(scene, model, "Hips", J::kHips);
  SceneObject& legL = Joint(scene, hips, "LegL", J::kLegL);
  SceneObject& legR = Joint(scene, hips, "LegR", J::Mirror(J::kLegL));
  Joint(scene, legL, "Sepatu", J::kFoot);  // the left foot is the shoe part itself
  Joint(scene, legR, "AnkleR", J::kFoot);
  SceneObject& torso = Joint(scene, hips, "Torso", J::kTorso);
  Joint(scene, torso, "ArmL", J::kArmL);
  Joint(scene, torso, "ArmR", J::Mirror(J::kArmL));
  SceneObject& neck = Joint(scene, torso, "Neck", J::kNeck);
  SceneObject& head = Joint(scene, neck, "Head", Vec3(0));
  Joint(scene, head, "Mulut", J::kMouth);
}

// A part's renderer: on its own joint object (the mouth, the left shoe) or a
// child of its joint named after the part.
SceneObject& PartObject(Scene& scene, SceneObject& model, NpcSkinMesh part) {
  const char* name = kPartNames[static_cast<std::size_t>(part)];
  if (SceneObject* own = Find(model, name)) return *own;
  // The joint named by LookPartJoint has to be one that BuildSkeleton made.
  return scene.CreateObject(name, Find(model, LookPartJoint(part)));
}

// A visitor: the walking root (agent, body for the door's volume and the
// player's ray) and the jointed model, dressed in variant 0 of every part.
SceneObject& BuildTemplate(Scene& scene, SceneObject& parent, NpcGender gender, const DataAsset& d,
                           const GenderLooks& looks, const std::shared_ptr<const VisitorLookRig::Extras>& extras) {
  const bool woman = gender == NpcGender::Woman;
  SceneObject& root = scene.CreateObject(woman ? "NpcWoman" : "NpcMan", &parent);
  root.SetTag("Npc");
  float radius = 0.3f, height = 1.7f;
  d.Read("radius", radius);
  d.Read("height", height);
  // Built after the reads because the centre depends on the height: 1.7 puts it 0.85 above the
  // root's origin.
  root.AddComponent<CapsuleCollider>(CapsuleCollider::Def{radius, height, {0, height / 2, 0}, false});
  root.AddComponent<RigidBody>(RigidBody::Def{.kinematic = true});
  NavAgent::Def walk{.speed = 1.6f, .angularSpeed = 360, .acceleration = 8, .stoppingDistance = 0.15f};
  d.Read("speed", walk.speed);
  d.Read("acceleration", walk.acceleration);
  d.Read("angularSpeed", walk.angularSpeed);
  d.Read("stoppingDistance", walk.stoppingDistance);
  NavAgent& agent = root.AddComponent<NavAgent>(walk);

  auto& npc = root.AddComponent<NpcController>();
  npc.agent = agent;
  npc.npcData.npcGender = gender;
  ReadVisitor(npc, d);
  SceneObject& model = scene.CreateObject("Model", &root);
  // The scale is on the model, not the root, so it reaches joints and pieces but not the capsule
  // or the agent.
  if (woman) model.transform().SetLocalScale(Vec3(0.94f));  // the woman is a little shorter
  // Static, so both templates share one controller, built on the first call.
  static const std::shared_ptr<const AnimatorController> controller = VisitorAnimatorController();
  npc.anim = model.AddComponent<Animator>(controller);
  BuildSkeleton(scene, model);

  std::array<MeshRenderer*, kNpcSkinMeshCount> parts{};
  // The largest paint count among a part's variants: counts of 1, 3 and 2 give 3. The limb pieces
  // below reuse it, as they wear the same paints.
  std::array<std::size_t, kNpcSkinMeshCount> mostPaints{};
  for (int p = 0; p < kNpcSkinMeshCount; ++p) {
    const auto part = static_cast<NpcSkinMesh>(p);
    // Takes variant 0 unchecked, so each part needs at least one variant.
    auto& r = AddRenderer(PartObject(scene, model, part), looks.parts[static_cast<std::size_t>(p)][0]);
    // Every visitor wears every variant some night: its copies are made with it.
    for (const LookVariant& v : looks.parts[static_cast<std::size_t>(p)])
      mostPaints[static_cast<std::size_t>(p)] = std::max(mostPaints[static_cast<std::size_t>(p)], v.paints.size());
    r.KeepRoomFor(mostPaints[static_cast<std::size_t>(p)], true);
    parts[static_cast<std::size_t>(p)] = &r;
    npc.listSkinMesh.push_back({&r, part});
    if (part == NpcSkinMesh::Mata) npc.mataRend = r;
    if (part == NpcSkinMesh::Body) npc.skinRend = r;
  }
  auto& rig = root.AddComponent<VisitorLookRig>();
  // The map is shared by pointer with the copies, while the references set below are remapped to
  // each copy's own objects in OnCloned.
  rig.extras = extras;
  rig.npc = npc;
  rig.anim = npc.anim;
  rig.neck = Find(model, "Neck");
  for (int s = 0; s < kLookSlotCount; ++s) {
    const auto slot = static_cast<LookSlot>(s);
    SceneObject& o = scene.CreateObject(LookSlotName(slot), Find(model, LookSlotJoint(slot)));
    const auto sourcePart = static_cast<std::size_t>(LookSlotSource(slot));
    MeshRenderer* source = parts[sourcePart];
    const auto& first = looks.parts[sourcePart][0];
    // The mesh may be null, as for trouser legs under a sarong. The piece is made anyway, so that
    // a later variant has a renderer to fill.
    auto& piece = o.AddComponent<MeshRenderer>(first.extras[static_cast<std::size_t>(s)], nullptr);
    // Here the paints are shared with the source, not copied, so a change to one of them shows on
    // the limb too, and Dress finds both lists equal at the start.
    piece.SetSharedMaterials(source->sharedMaterials());
    piece.KeepRoomFor(mostPaints[sourcePart], false);
    rig.followers.push_back({&piece, source, slot});
  }
  return root;
}

}  // namespace

VisitorTemplates BuildVisitorTemplates(Scene& scene, const DataAsset& visitor) {
  // Templates and the look library stay inactive: only copies take part in the night.
  SceneObject& templates = scene.CreateObject("NpcTemplates");
  // Switched off before anything is created beneath it, so no half-wired visitor sits in an active
  // tree.
  templates.SetActive(false);
  auto extras = std::make_shared<VisitorLookRig::Extras>();
  // Both genders fill the same map; their entries stay apart because the key is the mesh pointer.
  const GenderLooks man = BuildGenderLooks(false, *extras), woman = BuildGenderLooks(true, *extras);
  VisitorTemplates t;
  t.man = &BuildTemplate(scene, templates, NpcGender::Man, visitor, man, extras);
  t.woman = &BuildTemplate(scene, templates, NpcGender::Woman, visitor, woman, extras);
  SceneObject& library = scene.CreateObject("NpcLooks", &templates);
  // The man's looks are at index 0 and the woman's at 1; each setting also carries its gender.
  t.looks.push_back(BuildLooks(scene, library, NpcGender::Man, man));
  t.looks.push_back(BuildLooks(scene, library, NpcGender::Woman, woman));
  // Shows the visitors when the scene has no view of its own.
  scene.CreateObject("ViewCamera").AddComponent<VisitorLookCamera>();
  return t;
}

}  // namespace jm
