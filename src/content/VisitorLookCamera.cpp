#include "content/VisitorLookCamera.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace jm {

using namespace jm::platform;

namespace {
void LookAt(Transform& t, const Vec3& from, const Vec3& to) {
  t.SetPosition(from);
  const Vec3 d = to - from;
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  const float pitch = -glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
  t.SetEulerAngles({pitch, yaw, 0});
}
}  // namespace

bool VisitorLookCamera::ParseView(const std::string& text, Vec3& position, Vec3& lookAt, bool& follow) {
  follow = false;
  if (text.empty() || text == "counter") {
    position = {0.7f, 1.55f, -1.3f};
    lookAt = {0, 1.15f, 1.2f};
    return true;
  }
  if (text == "face") {
    follow = true;
    return true;
  }
  if (text == "grave") {
    position = {-3.5f, 2.6f, 6.5f};
    lookAt = {-9.5f, 0.6f, 1.5f};
    return true;
  }
  std::istringstream in(text);
  float v[5];
  char comma = ',';
  for (int i = 0; i < 5; ++i)
    if (!(in >> v[i]) || (i < 4 && !(in >> comma))) return false;
  position = {v[0], v[1], v[2]};
  const float yaw = glm::radians(v[3]), pitch = glm::radians(v[4]);
  lookAt = position + Vec3(std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch));
  return true;
}

void VisitorLookCamera::OnFirstFrame() {
  const char* env = std::getenv("JM_VIEW_CAMERA");
  const Camera* own = Camera::Main();
  if (own && !env) {  // the scene has its own view
    SetEnabled(false);
    return;
  }
  auto& cam = object().AddComponent<Camera>();
  cam.fieldOfView = 50;
  // Asked for by name, it draws over the scene's own view, which stays the main one.
  cam.isMain = !own;
  cam.depth = own ? own->depth + 10 : 0;
  // A lamp hanging over the counter, so the visitors are lit without the house.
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
  Vec3 from(0), to(0, 0, 1);
  if (!ParseView(env ? env : "", from, to, follow_)) {
    Log::Warning("JM_VIEW_CAMERA '{}' is not a view; using the counter view", env);
    ParseView("", from, to, follow_);
  }
  if (!follow_) LookAt(transform(), from, to);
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
