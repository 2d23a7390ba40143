/*
 * Runs the ritual as a race against time: StartAnomaly resets the timer and the bar, Tick fills
 * the bar and reports a failure when time is up, and OnContact lets a stone break it first.
 * isActive guards both endings. Results go to the event manager, which calls StopEvent in return;
 * without one the ritual stops itself.
 */
#include "events/EventPesugihan.h"

#include <algorithm>
#include <string>

#include "events/EventManager.h"
#include "events/SmokePuff.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/ui/Image.h"
#include "shift/GameManager.h"
#include "shift/NamedItem.h"

namespace jm {

using namespace jm::platform;

namespace {
EventManager* Events() {
  GameManager* gm = GameManager::Instance;
  return gm ? gm->eventManager.get() : nullptr;
}
}  // namespace

void EventPesugihan::SetFill(float amount) {
  if (Image* bar = imageSlider.get()) bar->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void EventPesugihan::StartAnomaly() {
  object().SetActive(true);
  _duration = 0;
  isActive = true;
  SetFill(0);
  const int n = Random::Shared().Range(0, 3);
  if (Animator* anim = animNpc.get()) anim->SetTrigger("Anim" + std::to_string(n));
  SmokePuff::Spawn(effectSmoke, transform().position());
}

void EventPesugihan::StopEvent() {
  object().SetActive(false);
  isActive = false;
}

void EventPesugihan::Tick(float dt) {
  if (!isActive) return;
  _duration += dt;
  // After 15 of 45 seconds the bar is a third full. A duration of zero shows a full bar and ends
  // the ritual on its first active tick.
  SetFill(duration > 0 ? _duration / duration : 1.0f);
  if (_duration < duration) return;
  if (EventManager* events = Events()) events->EventPesugihanFailed();
  else StopEvent();
}

void EventPesugihan::OnContact(const Contact& contact) {
  if (!contact.other) return;
  SceneObject& other = contact.other->object();
  Log::Info("Hit {}", other.tag());
  if (!other.CompareTag("Item")) return;
  Log::Info("Hit Item");
  // The search goes up through the parents, so a collider on a child of the item counts too.
  const NamedItem* item = other.GetComponentInParent<NamedItem>();
  if (!item || item->ListedName() != kStoneName) return;
  BrokenBy(item->ItemObject(), item->ListedName());
}

void EventPesugihan::BrokenBy(SceneObject& stone, const std::string& name) {
  Log::Info("Batu");
  // A second touch of the same throw, after the ritual is already broken, is not a second win.
  if (!isActive) {
    Log::Warning("A stone hit the ritual after it had ended: nothing is booked");
    return;
  }
  SmokePuff::Spawn(effectSmoke, transform().position());
  if (EventManager* events = Events()) events->EventPesugihanFinish();
  else StopEvent();
  // The save entry is removed by name while the stone still exists. Destroy comes last, so no
  // later statement uses the stone.
  if (GameManager* gm = GameManager::Instance) gm->RemoveFromSave(name);
  stone.scene().Destroy(stone);
}

}  // namespace jm
