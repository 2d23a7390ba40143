#include "items/ItemTemperature.h"

#include <fmt/format.h>

#include "items/ToolPose.h"
#include "items/ToolTarget.h"
#include "npc/NpcController.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/SwayAndBobController.h"
#include "shift/GameData.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"

namespace jm {

using namespace jm::platform;

namespace {
Text* TextAt(const SceneObject& o, const char* path) {
  const SceneObject* c = o.FindChild(path);
  return c ? c->GetComponent<Text>() : nullptr;
}
}  // namespace

ItemTemperature::ItemTemperature(const ItemTemperature& o)
    : ItemPickUpUse(o), minModifier(o.minModifier), maxModifier(o.maxModifier), colorDefault(o.colorDefault),
      colorGreen(o.colorGreen), colorRed(o.colorRed) {}

void ItemTemperature::OnCreate() {
  ItemPickUpUse::OnCreate();
  // A copy finds its display again on its own objects.
  if (!textTemperature) textTemperature = TextAt(object(), kReadingPath);
  if (!textDetail) textDetail = TextAt(object(), kDetailPath);
}

void ItemTemperature::OnFirstFrame() {
  ItemPickUpUse::OnFirstFrame();
  OnHoldChanged(object().parent() != nullptr);
  SetTextNotFound();
}

void ItemTemperature::OnHoldChanged(bool held) {
  if (SceneObject* d = object().FindChild("Display")) d->SetActive(held);
}

void ItemTemperature::Use() { ScannerUsed(!isUsing); }

void ItemTemperature::ScannerUsed(bool used) {
  if (used) isUsing = true;
  StopRoutine(lerpTransform);
  lerpTransform = StartRoutine(AnimInteract(used));
  if (Player* p = Player::player)
    if (SwayAndBobController* s = p->swayNBob.get()) s->EnableSwayBob(!used);
}

Routine ItemTemperature::AnimInteract(bool enable) {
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

Routine ItemTemperature::CheckTemperature() {
  while (isUsing) {
    Player* p = Player::player;
    NpcController* npc = p ? ToolTarget::NpcUnderCrosshair(*p) : nullptr;
    if (!npc) {
      SetTextNotFound();
      co_await NextFrame{};
      continue;
    }
    const float truth = npc->npcData.npcTemperature;
    const float shown = truth + Helper::RandomValue(minModifier, maxModifier);
    if (Text* t = textTemperature.get()) t->text = fmt::format("{:.1f}°", shown);
    const GameData* bounds = GameManager::Instance ? GameManager::Instance->gameData.get() : nullptr;
    const bool normal = bounds && bounds->IsNormalTemperature(truth);
    if (Text* t = textDetail.get()) {
      t->text = normal ? "Normal" : "Tidak Normal";
      SetColor(*t, normal ? colorGreen : colorRed);
    }
    co_await Wait{1.0};
    co_await NextFrame{};
  }
  SetTextNotFound();
}

void ItemTemperature::SetTextNotFound() {
  if (Text* t = textTemperature.get()) {
    t->text = "---";
    SetColor(*t, colorDefault);
  }
  if (Text* t = textDetail.get()) {
    t->text = "Tidak Terdeteksi";
    SetColor(*t, colorDefault);
  }
}

void ItemTemperature::SetColor(Text& text, const Color& color) { text.color = color; }

void ItemTemperature::GantiTas() {
  if (!isUsing) return;
  isUsing = false;
  StopRoutine(lerpTransform);
  if (Player* p = Player::player)
    if (SwayAndBobController* s = p->swayNBob.get()) s->EnableSwayBob(true);
  transform().SetLocalPosition(offsetPos);
  transform().SetLocalRotation(GetDefaultRotation());
  SetTextNotFound();
}

void ItemTemperature::Throw() {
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
