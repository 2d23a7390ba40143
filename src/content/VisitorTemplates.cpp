#include "content/VisitorTemplates.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "content/DataAsset.h"
#include "npc/NpcController.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"

namespace jm {

using namespace jm::platform;

namespace {

constexpr int kVariants = 4;

const std::array<const char*, kNpcSkinMeshCount> kPartNames{"Alis", "Baju", "Body", "Celana", "Jenggot",
                                                            "Mata", "Mulut", "Rambut", "Sepatu"};

MeshPtr At(const MeshPtr& mesh, const Vec3& offset) {
  return MeshFactory::Merge({MeshPart{mesh, glm::translate(Mat4(1.0f), offset)}});
}

MeshPtr Pair(const MeshPtr& mesh, const Vec3& offset) {
  const Vec3 mirrored(-offset.x, offset.y, offset.z);
  return MeshFactory::Merge(
      {MeshPart{mesh, glm::translate(Mat4(1.0f), offset)}, MeshPart{mesh, glm::translate(Mat4(1.0f), mirrored)}});
}

// Variant v of a part for a gender: its geometry (placed on a 1.7 m body) and
// colour. Null: the part has nothing to wear in that variant.
MeshPtr PartMesh(NpcSkinMesh part, bool woman, int v) {
  const float f = static_cast<float>(v);
  switch (part) {
    case NpcSkinMesh::Body: return At(MeshFactory::Sphere(0.12f + 0.005f * f), {0, 1.56f, 0});
    case NpcSkinMesh::Baju:
      return At(MeshFactory::Box({0.44f, woman ? 0.62f : 0.56f + 0.02f * f, 0.24f}), {0, 1.18f, 0});
    case NpcSkinMesh::Celana:
      return woman || v == 3 ? At(MeshFactory::Cylinder(0.21f, 0.86f), {0, 0.45f, 0})  // a sarong or skirt
                             : Pair(MeshFactory::Box({0.16f, 0.86f, 0.2f}), {0.1f, 0.45f, 0});
    case NpcSkinMesh::Sepatu: return Pair(MeshFactory::Box({0.12f, 0.06f, 0.24f + 0.01f * f}), {0.1f, 0.03f, 0.03f});
    case NpcSkinMesh::Rambut:
      return woman && v >= 2 ? At(MeshFactory::Sphere(0.15f), {0, 1.57f, -0.01f})  // a headscarf
                             : At(MeshFactory::Box({0.24f, 0.06f + 0.02f * f, 0.24f}), {0, 1.67f, -0.01f});
    case NpcSkinMesh::Alis: return Pair(MeshFactory::Box({0.06f, 0.012f + 0.004f * f, 0.02f}), {0.045f, 1.61f, 0.11f});
    case NpcSkinMesh::Mata: return Pair(MeshFactory::Box({0.03f, 0.02f, 0.02f}), {0.045f, 1.58f, 0.115f});
    case NpcSkinMesh::Mulut: return At(MeshFactory::Box({0.06f + 0.01f * f, 0.015f, 0.02f}), {0, 1.5f, 0.11f});
    case NpcSkinMesh::Jenggot:
      return woman || v == 0 ? nullptr : At(MeshFactory::Box({0.12f, 0.04f * f, 0.04f}), {0, 1.47f, 0.1f});
  }
  return nullptr;
}

Color PartColor(NpcSkinMesh part, int v) {
  static const std::array<Color, kVariants> skin{Color(0.86f, 0.68f, 0.52f), Color(0.74f, 0.55f, 0.4f),
                                                 Color(0.6f, 0.43f, 0.3f), Color(0.48f, 0.34f, 0.24f)};
  static const std::array<Color, kVariants> cloth{Color(0.55f, 0.2f, 0.16f), Color(0.2f, 0.32f, 0.5f),
                                                  Color(0.62f, 0.52f, 0.28f), Color(0.25f, 0.38f, 0.26f)};
  const auto i = static_cast<std::size_t>(v);
  switch (part) {
    case NpcSkinMesh::Body: return skin[i];
    case NpcSkinMesh::Baju:
    case NpcSkinMesh::Celana: return cloth[(i + (part == NpcSkinMesh::Celana ? 2 : 0)) % kVariants];
    case NpcSkinMesh::Mata: return Color(0.93f, 0.92f, 0.88f);
    case NpcSkinMesh::Mulut: return Color(0.45f, 0.2f, 0.2f);
    case NpcSkinMesh::Sepatu: return Color(0.15f + 0.05f * float(v), 0.1f, 0.08f);
    default: return Color(0.08f + 0.03f * float(v), 0.06f, 0.05f);  // hair, brows, beard
  }
}

SkinMeshNpcSetting BuildLooks(Scene& scene, SceneObject& library, NpcGender gender) {
  SkinMeshNpcSetting setting;
  setting.npcGender = gender;
  const bool woman = gender == NpcGender::Woman;
  for (int p = 0; p < kNpcSkinMeshCount; ++p) {
    const auto part = static_cast<NpcSkinMesh>(p);
    auto& list = setting.ListFor(part);
    for (int v = 0; v < kVariants; ++v) {
      MeshPtr mesh = PartMesh(part, woman, v);
      if (!mesh) {
        list.emplace_back();  // none: the part is left as it is
        continue;
      }
      SceneObject& o = scene.CreateObject(fmt::format("{}{}{}", woman ? "Woman" : "Man", kPartNames[p], v), &library);
      auto paint = std::make_shared<Material>(o.name());
      paint->color = PartColor(part, v);
      list.emplace_back(&o.AddComponent<MeshRenderer>(std::move(mesh), std::move(paint)));
    }
  }
  return setting;
}

// The upper body's parts move together about the feet: a lean, a sway, a bob.
void UpperBody(Pose& pose, float bob, const Vec3& leanDegrees) {
  static const char* const kUpper[] = {"Alis", "Baju", "Body", "Jenggot", "Mata", "Mulut", "Rambut"};
  const Quat lean = EulerToQuat(leanDegrees);
  for (const char* part : kUpper) pose.Set(part, {0, bob, 0}, lean);
}

std::shared_ptr<const AnimationClip> Clip(const char* name, float seconds, bool loop, AnimationClip::Sampler f) {
  return std::make_shared<AnimationClip>(name, seconds, loop, std::move(f));
}

// Idle breathing, a walk with a bob and sway, a nod when talking, a recoil when
// hurt and a shake when angry; none moves the root, so standing still stays put.
std::shared_ptr<const AnimatorController> VisitorController() {
  constexpr float kTau = 6.2831853f;
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("TriggerWalking").AddBool("IsWalk").AddTrigger("TriggerTalking");
  c->AddTrigger("TriggerHurting").AddTrigger("TriggerAngry");
  c->AddState({"Idle", Clip("Idle", 3, true, [=](float t, Pose& p) {
                 UpperBody(p, 0.008f * std::sin(kTau * t), {0, 0, 0});
               })});
  c->AddState({"Walk", Clip("Walk", 1, true, [=](float t, Pose& p) {
                 UpperBody(p, 0.03f * std::abs(std::sin(kTau * t)), {0, 4 * std::sin(kTau * t), 0});
                 p.Set("Sepatu", {0, 0.02f * std::abs(std::sin(kTau * t)), 0});
               })});
  c->AddState({"Talk", Clip("Talk", 1.2f, false, [=](float t, Pose& p) {
                 UpperBody(p, 0, {1.5f * std::sin(2 * kTau * t), 0, 0});
               })});
  c->AddState({"Hurt", Clip("Hurt", 0.8f, false, [=](float t, Pose& p) {
                 UpperBody(p, -0.02f * std::sin(kTau * t / 2), {-8 * std::sin(kTau * t / 2), 0, 0});
               })});
  c->AddState({"Angry", Clip("Angry", 0.8f, false, [=](float t, Pose& p) {
                 UpperBody(p, 0, {0, 0, 5 * std::sin(3 * kTau * t)});
               })});
  using T = AnimatorController::Test;
  c->AddTransition({"Idle", "Walk", {{"IsWalk", T::IsTrue}}});
  c->AddTransition({"Walk", "Idle", {{"IsWalk", T::IsFalse}}});
  c->AddTransition({"", "Walk", {{"TriggerWalking", T::Trigger}}});
  c->AddTransition({"", "Talk", {{"TriggerTalking", T::Trigger}}});
  c->AddTransition({"", "Hurt", {{"TriggerHurting", T::Trigger}}});
  c->AddTransition({"", "Angry", {{"TriggerAngry", T::Trigger}}});
  for (const char* reaction : {"Talk", "Hurt", "Angry"})
    c->AddTransition({reaction, "Idle", {}, true, 1.0f});
  return c;
}

void ReadVisitor(NpcController& npc, const DataAsset& d) {
  d.Read("minPicth", npc.npcData.minPicth);
  d.Read("maxPicth", npc.npcData.maxPicth);
  d.Read("amountPaymentInK", npc.amountPaymentInK);
  d.Read("amountCompensationInK", npc.amountCompensationInK);
}

// A visitor: the walking root (agent, body for the door's volume and the
// player's ray) and the model with one renderer per look part, dressed in variant 0.
SceneObject& BuildTemplate(Scene& scene, SceneObject& parent, NpcGender gender, const DataAsset& d) {
  const bool woman = gender == NpcGender::Woman;
  SceneObject& root = scene.CreateObject(woman ? "NpcWoman" : "NpcMan", &parent);
  root.SetTag("Npc");
  float radius = 0.3f, height = 1.7f;
  d.Read("radius", radius);
  d.Read("height", height);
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
  static const std::shared_ptr<const AnimatorController> controller = VisitorController();
  npc.anim = model.AddComponent<Animator>(controller);
  for (int p = 0; p < kNpcSkinMeshCount; ++p) {
    const auto part = static_cast<NpcSkinMesh>(p);
    SceneObject& o = scene.CreateObject(kPartNames[p], &model);
    auto paint = std::make_shared<Material>(o.name());
    paint->color = PartColor(part, 0);
    auto& r = o.AddComponent<MeshRenderer>(PartMesh(part, woman, 0), std::move(paint));
    npc.listSkinMesh.push_back({&r, part});
    if (part == NpcSkinMesh::Mata) npc.mataRend = r;
    if (part == NpcSkinMesh::Body) npc.skinRend = r;
  }
  return root;
}

}  // namespace

VisitorTemplates BuildVisitorTemplates(Scene& scene, const DataAsset& visitor) {
  // Templates and the look library stay inactive: only copies take part in the night.
  SceneObject& templates = scene.CreateObject("NpcTemplates");
  templates.SetActive(false);
  VisitorTemplates t;
  t.man = &BuildTemplate(scene, templates, NpcGender::Man, visitor);
  t.woman = &BuildTemplate(scene, templates, NpcGender::Woman, visitor);
  SceneObject& library = scene.CreateObject("NpcLooks", &templates);
  t.looks.push_back(BuildLooks(scene, library, NpcGender::Man));
  t.looks.push_back(BuildLooks(scene, library, NpcGender::Woman));
  return t;
}

}  // namespace jm
