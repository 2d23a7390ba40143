/*
 * Turns data/events.json into event records and into the scene objects for the ritual, the pig and
 * the lightning sky. BuildEvents loads the file once and gives each builder its own section; code
 * defaults stand first and a good value from the file replaces them. One smoke object is built
 * before the two events, since both are given it as their effect. Each event is assembled,
 * switched off and handed to the EventManager, while the sky stays active.
 */
#include "content/EventContent.h"

#include <cmath>

#include "content/DataAsset.h"
#include "content/EventFigures.h"
#include "platform/ui/Image.h"
#include "events/EventBabiNgepet.h"
#include "events/EventManager.h"
#include "events/EventPesugihan.h"
#include "events/ObjectBabi.h"
#include "events/PetirSkybox.h"
#include "events/SmokePuff.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace jm {

using namespace jm::platform;

std::vector<EventData> ReadEventData(const DataAsset& data) {
  std::vector<EventData> list;
  for (const DataAsset& record : data.Sections("listEventData")) {
    // The entry is added before its fields are read, so a record with bad fields still takes its
    // place in the list. The reference is good only until the next emplace_back, which may move
    // the list.
    EventData& e = list.emplace_back();
    record.Read("title", e.title);
    record.Read("description", e.description);
    record.Read("reward", e.reward);
    record.Read("penalty", e.penalty);
  }
  return list;
}

std::vector<EventData> LoadEventData() { return ReadEventData(DataAsset::Load("events.json")); }

namespace {

// A grey puff that rises and spreads, then fades; the copy removes itself.
SceneObject& SmokeTemplate(Scene& scene, SceneObject& templates) {
  SceneObject& root = scene.CreateObject("EffectSmoke", &templates);
  SceneObject& emitter = scene.CreateObject("Asap", &root);
  emitter.transform().SetLocalEulerAngles({-90, 0, 0});  // the cone points up
  ParticleSettings s = EventFigures::Smoke({30, 2.2f, 0.9f, 50, 0.35f, 1.3f, {0.32f, 0.3f, 0.34f, 0.75f}});
  s.looping = false;
  emitter.AddComponent<ParticleSystem>(s);
  root.AddComponent<SmokePuff>();
  return root;
}

// The collider's 1.3 height is centred 0.4 above the root, so it runs from -0.25, the ground, up
// to 1.05; in depth it reaches 0.75, past the front candle at 0.64. If the figure or candles move
// in EventFigures, the box has to follow.
void BuildRitual(Scene& scene, EventManager& events, SceneObject& smoke, const DataAsset& data) {
  SceneObject& root = scene.CreateObject("EventPesugihan");
  auto& ritual = root.AddComponent<EventPesugihan>();
  data.ReadAbove("duration", ritual.duration, 0);
  ritual.effectSmoke = smoke;
  // Solid, so a thrown stone bounces off it and is reported; it stands over the
  // figure, its candles and its offering (the root sits 0.25 above the ground).
  root.AddComponent<BoxCollider>(BoxCollider::Def{{1.1f, 1.3f, 1.3f}, {0, 0.4f, 0.1f}, false});
  const RitualParts parts = EventFigures::Ritual(scene, root);
  ritual.animNpc = parts.figure;
  ritual.imageSlider = parts.bar;
  root.SetActive(false);
  events.eventPesugihan = ritual;
}

void BuildBabi(Scene& scene, EventManager& events, SceneObject& smoke, SceneObject& player, const DataAsset& data) {
  SceneObject& root = scene.CreateObject("EventBabiNgepet");
  auto& babi = root.AddComponent<EventBabiNgepet>();
  data.Read("offsetPosition", babi.offsetPosition);
  babi.effectSmoke = smoke;

  SceneObject& pig = EventFigures::Pig(scene, root);
  auto& walker = pig.AddComponent<ObjectBabi>();
  walker.anim = pig.GetComponent<Animator>();
  // The agent takes this Def when it is added, so the reads below must come first. A speed of 0 in
  // the file is refused and 1.8 stays, while stoppingDistance goes through plain Read, which lets
  // 0 through. It belongs to the agent; stopDistance is a separate value on the walker.
  NavAgent::Def def;
  def.speed = 1.8f;
  def.acceleration = 6;
  def.angularSpeed = 300;
  def.stoppingDistance = 1.0f;
  def.radius = 0.35f;
  data.ReadAbove("speed", def.speed, 0);
  data.ReadAbove("acceleration", def.acceleration, 0);
  data.Read("stoppingDistance", def.stoppingDistance);
  data.Read("stopDistance", walker.stopDistance);
  walker.agent = pig.AddComponent<NavAgent>(def);
  walker.targetPlayer = player;
  babi.objectBabi = walker;

  SceneObject& candle = EventFigures::Candle(scene, root);
  candle.SetTag("Candle");
  candle.AddComponent<BoxCollider>(BoxCollider::Def{{0.3f, 0.36f, 0.3f}, {0, 0.18f, 0}, false});
  babi.objectLilin = candle;
  root.SetActive(false);
  events.eventBabi = babi;
}

// The moon of the house is the sun the lightning drives; a scene drawn without a
// renderer still gets a sky material, so the flashes can be measured.
void BuildSky(Scene& scene, const DataAsset& data) {
  SceneObject& o = scene.CreateObject("PetirSkybox");
  auto& petir = o.AddComponent<PetirSkybox>();
  data.Read("lightningIntensity", petir.lightningIntensity);
  data.ReadAbove("lightningDuration", petir.lightningDuration, 0);
  data.ReadAbove("minInterval", petir.minMaxInterval.x, 0);
  data.ReadAbove("maxInterval", petir.minMaxInterval.y, 0);
  // The two ends are read apart, so the file, or one bad value beside a default, can put them the
  // wrong way round. A minimum of 8 with a maximum of 5 becomes 8 to 8.
  if (petir.minMaxInterval.y < petir.minMaxInterval.x) petir.minMaxInterval.y = petir.minMaxInterval.x;
  // Needs the moon built first: without an object of that name sunLight is left as it was.
  if (SceneObject* moon = scene.FindIncludingInactive("Bulan")) petir.sunLight = moon->GetComponent<Light>();
  Renderer* renderer = Renderer::Current();
  if (renderer && renderer->settings().sky) {
    petir.skyboxMaterial = renderer->settings().sky;
  } else {
    petir.skyboxMaterial = std::make_shared<Material>("NightSky", ShadingModel::Sky);
    petir.skyboxMaterial->SetFloat(PetirSkybox::kExposure, 1);
  }
}

}  // namespace

void BuildEvents(Scene& scene, EventManager& events, SceneObject& player) {
  const DataAsset data = DataAsset::Load("events.json");
  SceneObject& templates = scene.CreateObject("EventTemplates");
  // Switched off before the smoke is built under it, so the template itself is not active in the
  // scene.
  templates.SetActive(false);
  SceneObject& smoke = SmokeTemplate(scene, templates);
  BuildRitual(scene, events, smoke, data.Section("eventPesugihan"));
  BuildBabi(scene, events, smoke, player, data.Section("eventBabiNgepet"));
  BuildSky(scene, data.Section("petirSkybox"));
}

}  // namespace jm
