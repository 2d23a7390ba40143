#include "content/VisitorLookCamera.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "items/ItemSenter.h"
#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace jm {

using namespace jm::platform;

const NamedView VisitorLookCamera::kNamedViews[] = {
    {"counter", "0.7,1.55,-1.3,-15.6,8.8"},       // behind the counter, at the waiting visitor
    {"front", "0.8,1.65,4.25,-136,10"},           // the front room from the front door
    {"tools", "-1.3,1.7,-11.7,-35,14"},          // the tool room from its far corner
    {"bedroom", "1.5,1.65,-10.6,34,13"},          // the bedroom from its door
    {"well", "2.6,1.75,-12.8,-128,14"},           // the back yard and the well
    {"grave", "-3.5,2.6,6.5,-129.8,14.4"},        // over the graveyard's gate
    {"gate", "-5.4,1.6,8.5,-150,8"},              // the graveyard gate from the path
    {"graveyard", "-8.2,1.55,3.1,-95,9,senter"},  // into the graveyard, the flashlight on
    {"ruqyah", "5.4,1.6,2.2,122,12"},             // the ruqyah room from its door
};
const std::size_t VisitorLookCamera::kNamedViewCount = std::size(kNamedViews);
std::optional<std::string> VisitorLookCamera::requestedView;

namespace {
void LookAt(Transform& t, const Vec3& from, const Vec3& to) {
  t.SetPosition(from);
  const Vec3 d = to - from;
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  const float pitch = -glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
  t.SetEulerAngles({pitch, yaw, 0});
}

bool ParseNumbers(const std::string& text, ViewPose& pose) {
  std::istringstream in(text);
  float v[5];
  char comma = ',';
  for (int i = 0; i < 5; ++i)
    if (!(in >> v[i]) || !std::isfinite(v[i]) || (i < 4 && (!(in >> comma) || comma != ','))) return false;
  std::string rest;
  std::getline(in, rest);
  if (!rest.empty() && rest != ",senter") return false;
  pose.position = {v[0], v[1], v[2]};
  const float yaw = glm::radians(v[3]), pitch = glm::radians(v[4]);
  pose.lookAt = pose.position + Vec3(std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch));
  pose.follow = false;
  pose.senter = !rest.empty();
  return true;
}
}  // namespace

bool VisitorLookCamera::ParseView(const std::string& text, ViewPose& pose) {
  if (text.empty()) return ParseView("counter", pose);
  if (text == "face") {
    pose.follow = true;
    pose.senter = false;
    return true;
  }
  for (const NamedView& v : kNamedViews)
    if (text == v.name) return ParseNumbers(v.pose, pose);
  return ParseNumbers(text, pose);
}

std::string VisitorLookCamera::ViewNames() {
  std::string names;
  for (const NamedView& v : kNamedViews) names += std::string(v.name) + ", ";
  return names + "face";
}

void VisitorLookCamera::OnFirstFrame() {
  const char* env = std::getenv("JM_VIEW_CAMERA");
  const std::optional<std::string> asked = requestedView ? requestedView : env ? std::optional<std::string>(env) : std::nullopt;
  const Camera* own = Camera::Main();
  if (own && !asked) {  // the scene has its own view
    SetEnabled(false);
    return;
  }
  auto& cam = object().AddComponent<Camera>();
  cam.fieldOfView = 50;
  // Asked for, it draws over the scene's own view, which stays the main one.
  cam.isMain = !own;
  cam.depth = own ? own->depth + 10 : 0;
  ViewPose pose;
  if (!ParseView(asked.value_or(""), pose)) {
    Log::Warning("View '{}' is not a view; using the counter view", *asked);
    ParseView("", pose);
  }
  follow_ = pose.follow;
  if (!follow_) LookAt(transform(), pose.position, pose.lookAt);
  if (pose.senter) CarryFlashlight();
  if (own) return;  // a lit scene shows as it is lit
  // A lamp hanging over the counter and a moon, so a bare scene's visitors are lit.
  SceneObject& lamp = scene().CreateObject("ViewLamp", &object());
  lamp.transform().SetLocalPosition({-0.5f, 0.9f, -0.3f});
  auto& light = lamp.AddComponent<Light>(LightType::Point);
  light.color = Color(1.0f, 0.9f, 0.75f);
  light.intensity = 1.6f;
  light.range = 9;
  SceneObject& moon = scene().CreateObject("ViewMoon");
  moon.transform().SetEulerAngles({40, 150, 0});
  auto& sky = moon.AddComponent<Light>(LightType::Directional);
  sky.color = Color(0.55f, 0.62f, 0.85f);
  sky.intensity = 0.35f;
}

// The beam of the flashlight's template, held a little below and right of the eye.
void VisitorLookCamera::CarryFlashlight() {
  const ItemSenter* senter = nullptr;
  for (const auto& root : scene().roots())
    if (!senter) senter = root->GetComponentInChildren<ItemSenter>(true);
  const Light* beam = senter ? senter->object().GetComponentInChildren<Light>(true) : nullptr;
  if (!beam) {
    Log::Warning("View: the scene has no flashlight to carry");
    return;
  }
  SceneObject& o = scene().CreateObject("ViewSenter", &object());
  o.transform().SetLocalPosition({0.15f, -0.2f, 0.1f});
  auto& light = o.AddComponent<Light>(LightType::Spot);
  light.color = beam->color;
  light.intensity = beam->intensity;
  light.range = beam->range;
  light.spotAngle = beam->spotAngle;
}

void VisitorLookCamera::LateTick(float /*dt*/) {
  if (!follow_) return;
  const NpcManager* npcs = NpcManager::Instance;
  const NpcController* npc = npcs ? npcs->npcCurrent.get() : nullptr;
  if (!npc) return;
  const Transform& t = npc->transform();
  const Vec3 head = t.position() + Vec3(0, 1.64f, 0);  // about the eyes
  LookAt(transform(), head + t.forward() * 0.6f + t.rotation() * Vec3(0.12f, 0.0f, 0), head - Vec3(0, 0.05f, 0));
}

}  // namespace jm
