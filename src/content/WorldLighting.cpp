#include "content/WorldLighting.h"

#include <memory>

#include "content/InteriorProps.h"
#include "content/LampFlicker.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/render/LightRoom.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace jm {

using namespace jm::platform;

namespace {

constexpr Color kWarm{1, 0.76f, 0.5f, 1};  // about 3000 K
constexpr Color kFlame{1, 0.6f, 0.3f, 1};

LampFlicker& RoomLamp(Scene& scene, SceneObject& root, const char* name, Vec3 at, float intensity, float range,
                      Color c) {
  SceneObject& o = scene.CreateObject(name, &root);
  o.transform().SetPosition(at);
  auto& l = o.AddComponent<platform::Light>(LightType::Point);
  l.color = c;
  l.intensity = intensity;
  l.range = range;
  l.staysInRoom = true;  // a wall keeps its light in
  auto& flicker = o.AddComponent<LampFlicker>();
  flicker.seed = 1469598103934665603ull;  // FNV-1a of the name: each lamp its own, the same everywhere
  for (const char* ch = name; *ch; ++ch) flicker.seed = (flicker.seed ^ static_cast<unsigned char>(*ch)) * 1099511628211ull;
  return flicker;
}

void Moon(Scene& scene, SceneObject& root) {
  SceneObject& moon = scene.CreateObject("Bulan", &root);
  // Low in the sky: long shadows across the yard, away from the disc.
  moon.transform().SetEulerAngles({WorldLighting::kMoonLightElevation, WorldLighting::kMoonBearing - 180, 0});
  auto& sun = moon.AddComponent<platform::Light>(LightType::Directional);
  sun.color = {0.52f, 0.61f, 0.85f, 1};  // cold blue-grey
  sun.intensity = 0.34f;
  sun.shadows = LightShadows::Soft;
  if (Renderer* r = Renderer::Current()) {
    r->settings().sun = sun;
    r->settings().moonDiscElevation = WorldLighting::kMoonDiscElevation;
  }
}

void Lamps(Scene& scene, SceneObject& root) {
  RoomLamp(scene, root, "LampuKerja", {0.5f, 2.5f, -2.4f}, 1.6f, 7, kWarm);
  RoomLamp(scene, root, "LampuDepan", {0, 2.5f, 2.2f}, 1.0f, 8.5f, kWarm).stutterChance = 0.04f;  // an old tube
  RoomLamp(scene, root, "LampuLorong", {0, 2.5f, -8}, 0.8f, 5, kWarm).stutterChance = 0.02f;
  RoomLamp(scene, root, "LampuAlat", {-2.8f, 2.5f, -8}, 1.0f, 6, kWarm);
  RoomLamp(scene, root, "LampuKamar", {3, 2.5f, -8}, 0.9f, 6, kWarm);
  LampFlicker& flame = RoomLamp(scene, root, "LampuPelita", {-3.2f, 1.85f, -15.6f}, 1.0f, 7, kFlame);
  flame.shimmer = 0.15f;  // a kerosene flame
  flame.shimmerRate = 5;
  // The ruqyah room has only its kerosene lamp: dim and restless.
  LampFlicker& ruqyah = RoomLamp(scene, root, "LampuRuqyah",
                                 {InteriorProps::kRuqyahLampX - 0.15f, InteriorProps::kRuqyahLampY + 0.1f,
                                  InteriorProps::kRuqyahLampZ},
                                 0.9f, 6.5f, {1, 0.62f, 0.32f, 1});
  ruqyah.shimmer = 0.18f;
  ruqyah.shimmerRate = 4;
}

void Air(RenderSettings& rs) {
  // Little ambient: what the lamps and the moon leave is dark.
  rs.ambient = {0.05f, 0.06f, 0.095f, 1};
  rs.fog = true;
  rs.fogMode = FogMode::ExponentialSquared;
  rs.fogColor = {0.05f, 0.06f, 0.09f, 1};
  rs.fogDensity = 0.04f;
  rs.groundFogDensity = 0.15f;
  rs.groundFogColor = {0.26f, 0.29f, 0.35f, 1};
  rs.groundFogHeight = 1.3f;
  rs.groundFogDirection = {-1, 0};
  rs.groundFogStart = -WorldLighting::kGroundFogStartX;
  rs.groundFogRamp = 8;
  auto sky = std::make_shared<Material>("NightSky", ShadingModel::Sky);
  sky->color = {0.01f, 0.015f, 0.04f, 1};
  sky->emission = {0.08f, 0.09f, 0.14f, 1};
  sky->SetFloat("_Exposure", 1);
  rs.sky = sky;
}

}  // namespace

void WorldLighting::AddRoomBox(SceneObject& room, Vec2 min, Vec2 max, float ceiling) {
  // From under the floor to the ceiling slab's middle: the ground and the
  // ceiling's underside are in, the roof is out.
  const Vec3 lo(min.x, -1, min.y), hi(max.x, ceiling + 0.05f, max.y);
  room.AddComponent<LightRoom>((lo + hi) * 0.5f - room.transform().position(), hi - lo);
}

void WorldLighting::Build(Scene& scene, SceneObject& root) {
  Moon(scene, root);
  Lamps(scene, root);
  if (Renderer* r = Renderer::Current()) Air(r->settings());
}

}  // namespace jm
