#include "items/ItemWater.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "events/EventManager.h"
#include "items/ItemHolder.h"
#include "npc/NpcController.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "settings/AudioManager.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"

namespace jm {

using namespace jm::platform;

namespace {
constexpr int kSprayBurst = 30;  // one squeeze is one puff of mist
}  // namespace


void ItemWater::OnCreate() {
  ItemPickUpUse::OnCreate();
  // A copy finds its parts again on its own objects.
  if (!textCapacity)
    if (SceneObject* c = object().FindChild(kCapacityPath)) textCapacity = c->GetComponent<Text>();
  if (!effectSpray)
    if (SceneObject* c = object().FindChild(kSprayPath)) effectSpray = c->GetComponent<ParticleSystem>();
  if (!handleBotol)
    if (SceneObject* c = object().FindChild(kHandlePath)) handleBotol = c->GetComponent<MeshRenderer>();
}

void ItemWater::OnFirstFrame() {
  ItemPickUpUse::OnFirstFrame();
  OnHoldChanged(object().parent() != nullptr);
  currentCapacity = std::max(maxCapacity, 0);
  SetTextCapacity();
}

// A hidden bottle's routines end with it: it must not stay busy for good.
void ItemWater::OnDeactivated() {
  ItemPickUpUse::OnDeactivated();
  squeeze_ = RoutineId{};  // already ended with the object
  StopSqueeze();
}

void ItemWater::OnHoldChanged(bool held) {
  if (SceneObject* d = object().FindChild("Label")) d->SetActive(held);
}

void ItemWater::Use() { ScannerUsed(); }

void ItemWater::ScannerUsed() {
  if (isUsing || currentCapacity < 1) return;
  AimNozzle();
  isUsing = true;
  squeeze_ = StartRoutine(Squeeze());
}

// The mist leaves the nozzle straight for what the crosshair is on.
void ItemWater::AimNozzle() {
  ParticleSystem* spray = effectSpray.get();
  if (!spray) return;
  const std::optional<Vec3> target = CrosshairPoint();
  if (!target) return;
  const Vec3 from = spray->transform().position();
  const Vec3 d = *target - from;
  if (glm::length(d) < 1e-4f) return;
  spray->transform().SetRotation(glm::quatLookAtLH(glm::normalize(d), Vec3(0, 1, 0)));
}

Routine ItemWater::Squeeze() {
  co_await Firing(0, 100, kSqueezeTime);
  if (currentCapacity < 1) {  // nothing to spray: the bottle never goes below empty
    squeeze_ = RoutineId{};
    StopSqueeze();
    co_return;
  }
  currentCapacity -= 1;
  ++sprays_;
  SetTextCapacity();
  AimNozzle();  // the view may have turned while the trigger was pulled
  if (ParticleSystem* spray = effectSpray.get()) {
    spray->Play();
    spray->Burst(kSprayBurst);
  }
  if (AudioManager* audio = AudioManager::instance) audio->PlaySFX("Spray", true);
  StartRoutine(CheckRaycast());
  co_await Firing(100, 0, kSqueezeTime);
  isUsing = false;
  squeeze_ = RoutineId{};
}

// Ends a squeeze that is running, wherever it is: one stopped before the spray
// spends no water, and no second squeeze can ever overlap it.
void ItemWater::StopSqueeze() {
  if (squeeze_) StopRoutine(squeeze_);
  squeeze_ = RoutineId{};
  isUsing = false;
  SetHandle(0);
  if (ParticleSystem* spray = effectSpray.get()) spray->Stop();
}

Routine ItemWater::Firing(float from, float to, float durasi) {
  float timer = 0;
  while (timer < durasi) {
    timer += Time::deltaTime();
    SetHandle(from + (to - from) * std::clamp(timer / durasi, 0.0f, 1.0f));
    co_await NextFrame{};
  }
  SetHandle(to);
}

void ItemWater::SetHandle(float weight) {
  if (MeshRenderer* handle = handleBotol.get()) handle->SetBlendShapeWeight(0, weight);
}

// The first thing the camera ray meets that is not the bottle itself: a bottle
// thrown mid-squeeze flies along that ray and must not catch its own spray.
const SceneObject* ItemWater::SprayTarget() const {
  ItemHolder* p = ItemHolder::holder;
  const Camera* cam = p ? p->mainCam.get() : nullptr;
  const Physics* physics = Physics::Find();
  if (!cam || !physics) return nullptr;
  const Helper::Ray ray = Helper::RayFromCamera(*cam);
  std::vector<RaycastHit> hits;
  physics->RaycastAll(ray.origin, ray.direction, hits, p->raycastRange, p->itemLayer);
  for (const RaycastHit& h : hits) {
    if (!h.collider || h.collider->object().IsDescendantOf(object()) || &h.collider->object() == &object()) continue;
    p->hit = h;
    return &h.collider->object();
  }
  return nullptr;
}

Routine ItemWater::CheckRaycast() {
  if (const SceneObject* hitObject = SprayTarget()) {
    if (hitObject->CompareTag("Npc")) {
      if (NpcController* npc = hitObject->GetComponentInParent<NpcController>()) {
        if (npc->npcData.IsHaunted()) npc->NpcHurting();
        else npc->NpcAngry();
      }
    } else if (hitObject->CompareTag("Candle")) {
      Log::Info("Candle doused");
      if (GameManager* gm = GameManager::Instance)
        if (EventManager* events = gm->eventManager.get()) events->EventBabiFinish();
    }
  }
  co_await NextFrame{};
}

void ItemWater::SetTextCapacity() {
  if (Text* t = textCapacity.get()) t->text = fmt::format("Capacity\n{}/{}", currentCapacity, maxCapacity);
}

void ItemWater::GantiTas() {
  if (isUsing) StopSqueeze();
}

void ItemWater::Throw() {
  if (isUsing) StopSqueeze();
  if (ItemHolder* p = ItemHolder::holder) {
    if (p->scannerMask) p->scannerMask->SetActive(false);
    p->EnableSwayBob(true);
  }
  ItemPickUp::Throw();
}

}  // namespace jm
