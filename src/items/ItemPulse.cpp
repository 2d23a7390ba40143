#include "items/ItemPulse.h"

#include <fmt/format.h>

#include "items/ToolPose.h"
#include "items/ToolTarget.h"
#include "npc/NpcController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/SwayAndBobController.h"
#include "shift/GameData.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"

namespace jm {

using namespace jm::platform;

namespace {
SceneObject* ChildAt(const SceneObject& o, const char* path) { return o.FindChild(path); }

TweenService& Tweens() { return Engine::Current().tweens(); }
}  // namespace

ItemPulse::ItemPulse(const ItemPulse& o)
    : ItemPickUpUse(o), minModifier(o.minModifier), maxModifier(o.maxModifier), colorDefault(o.colorDefault),
      colorGreen(o.colorGreen), colorRed(o.colorRed) {}

void ItemPulse::OnCreate() {
  ItemPickUpUse::OnCreate();
  // A copy finds its display again on its own objects.
  if (!textPulse)
    if (SceneObject* c = ChildAt(object(), kReadingPath)) textPulse = c->GetComponent<Text>();
  if (!textDetail)
    if (SceneObject* c = ChildAt(object(), kDetailPath)) textDetail = c->GetComponent<Text>();
  if (!adaPulse) adaPulse = ChildAt(object(), kBeatPath);
  if (!gaAdaPulse) gaAdaPulse = ChildAt(object(), kFlatPath);
}

void ItemPulse::OnFirstFrame() {
  ItemPickUpUse::OnFirstFrame();
  OnHoldChanged(object().parent() != nullptr);
  SetTextNotFound();
}

void ItemPulse::OnHoldChanged(bool held) {
  if (SceneObject* d = object().FindChild("Display")) d->SetActive(held);
}

void ItemPulse::Use() { ScannerUsed(!isUsing); }

void ItemPulse::ScannerUsed(bool used) {
  if (used) isUsing = true;
  StopRoutine(lerpTransform);
  lerpTransform = StartRoutine(AnimInteract(used));
  if (Player* p = Player::player)
    if (SwayAndBobController* s = p->swayNBob.get()) s->EnableSwayBob(!used);
}

Routine ItemPulse::AnimInteract(bool enable) {
  if (!enable)
    if (Player* p = Player::player; p && p->scannerMask) p->scannerMask->SetActive(false);
  const Vec3 pos = enable ? targetPosInteract : offsetPos;
  const Quat rot = enable ? targetRotInteract : GetDefaultRotation();
  co_await ToolPose::MoveTo(transform(), pos, rot);
  isUsing = enable;
  transform().SetLocalPosition(pos);
  transform().SetLocalRotation(rot);
  StartRoutine(CheckTemperature());
}

SceneObject* ItemPulse::BeatingPart() const {
  SceneObject* beat = adaPulse.get();
  return beat ? beat->parent() : nullptr;
}

void ItemPulse::ShowReading(std::int32_t truth) {
  // No error is added to an absent pulse: a ghost's flat line stays at 0.
  const std::int32_t shown = truth == 0 ? 0 : truth + Helper::RandomValue(minModifier, maxModifier);
  if (Text* t = textPulse.get()) t->text = fmt::format("{} <size=50%>BPM</size>", shown);
  const GameData* bounds = GameManager::Instance ? GameManager::Instance->gameData.get() : nullptr;
  const bool normal = bounds && bounds->IsNormalPulse(truth);
  if (Text* t = textDetail.get()) {
    t->text = normal ? "Normal" : "Tidak Normal";
    SetColor(*t, normal ? colorGreen : colorRed);
  }
  if (SceneObject* o = adaPulse.get()) o->SetActive(truth != 0);
  if (SceneObject* o = gaAdaPulse.get()) o->SetActive(truth == 0);
}

Routine ItemPulse::CheckTemperature() {
  while (isUsing) {
    Player* p = Player::player;
    NpcController* npc = p ? ToolTarget::NpcUnderCrosshair(*p) : nullptr;
    if (!npc) {
      SetTextNotFound();
      co_await NextFrame{};
      continue;
    }
    const std::int32_t truth = npc->npcData.npcPulse;
    ShowReading(truth);
    StopRoutine(detakJantung);
    detakJantung = StartRoutine(HeartbeatEffect(truth, Vec3(1)));
    co_await Wait{1.0};
    StopRoutine(detakJantung);
    if (SceneObject* beat = BeatingPart()) {
      Tweens().KillAll(*beat);
      Tweens().Scale(*beat, Vec3(1), 0.1);
    }
    co_await Wait{0.1};
    co_await NextFrame{};
  }
  SetTextNotFound();
}

Routine ItemPulse::HeartbeatEffect(std::int32_t bpm, Vec3 originalScale) {
  const double interval = 60.0 / (bpm >= 2 ? bpm : 1);
  const float peakY = originalScale.y * 0.2f;
  while (true) {
    SceneObject* beat = BeatingPart();
    if (!beat) co_return;
    const SceneObject* shown = adaPulse.get();
    if (!isUsing || !shown || !shown->activeInHierarchy()) {
      Tweens().Scale(*beat, originalScale, 0.1);
      co_return;
    }
    Tweens().Scale(*beat, Vec3(originalScale.x, peakY, originalScale.z), interval / 2).SetEase(Ease::InOutSine);
    co_await Wait{interval / 2};
    if (SceneObject* b = BeatingPart()) Tweens().Scale(*b, originalScale, interval / 2).SetEase(Ease::InOutSine);
    co_await Wait{interval / 2};
  }
}

void ItemPulse::SetTextNotFound() {
  if (Text* t = textPulse.get()) {
    t->text = "---";
    SetColor(*t, colorDefault);
  }
  if (Text* t = textDetail.get()) {
    t->text = "Tidak Terdeteksi";
    SetColor(*t, colorDefault);
  }
  if (SceneObject* o = adaPulse.get()) o->SetActive(false);
  if (SceneObject* o = gaAdaPulse.get()) o->SetActive(false);
}

void ItemPulse::SetColor(Text& text, const Color& color) { text.color = color; }

void ItemPulse::GantiTas() {
  if (!isUsing) return;
  isUsing = false;
  StopRoutine(lerpTransform);
  if (Player* p = Player::player)
    if (SwayAndBobController* s = p->swayNBob.get()) s->EnableSwayBob(true);
  transform().SetLocalPosition(offsetPos);
  transform().SetLocalRotation(GetDefaultRotation());
  SetTextNotFound();
}

void ItemPulse::Throw() {
  isUsing = false;
  StopRoutine(lerpTransform);
  if (Player* p = Player::player) {
    if (p->scannerMask) p->scannerMask->SetActive(false);
    if (SwayAndBobController* s = p->swayNBob.get()) s->EnableSwayBob(true);
  }
  SetTextNotFound();
  ItemPickUp::Throw();
}

}  // namespace jm
