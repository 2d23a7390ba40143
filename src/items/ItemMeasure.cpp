/*
 * Runs a measuring tool's display from a routine. OnPoseReached starts CheckTemperature, which
 * looks up the npc under the crosshair and leaves the number and the settling time to the subclass
 * through ShowReading and EndReading. Missing texts are skipped when written.
 */
#include "items/ItemMeasure.h"

#include "items/ItemHolder.h"
#include "items/ToolTarget.h"
#include "npc/NpcController.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "shift/GameData.h"
#include "shift/GameManager.h"

namespace jm {

using namespace jm::platform;

namespace {
Text* TextAt(const SceneObject& o, const char* path) {
  const SceneObject* c = o.FindChild(path);
  return c ? c->GetComponent<Text>() : nullptr;
}
}  // namespace

void ItemMeasure::OnCreate() {
  ItemRaise::OnCreate();
  // A copy finds its display again on its own objects.
  if (Ref<Text>& reading = Reading(); !reading) reading = TextAt(object(), kReadingPath);
  if (!textDetail) textDetail = TextAt(object(), kDetailPath);
}

void ItemMeasure::OnFirstFrame() {
  ItemRaise::OnFirstFrame();
  // Sets the display's starting state, taking an item that has a parent as held.
  OnHoldChanged(object().parent() != nullptr);
  SetTextNotFound();
}

void ItemMeasure::OnHoldChanged(bool held) {
  if (SceneObject* d = object().FindChild("Display")) d->SetActive(held);
}

// If isUsing is already false, the routine skips its loop and only clears the texts.
void ItemMeasure::OnPoseReached(bool /*raised*/) { StartRoutine(CheckTemperature()); }

Routine ItemMeasure::CheckTemperature() {
  while (isUsing) {
    ItemHolder* p = ItemHolder::holder;
    NpcController* npc = p ? ToolTarget::NpcUnderCrosshair(*p) : nullptr;
    if (!npc) {
      SetTextNotFound();
      // With no target it looks again on the next frame, so a reading starts soon after one
      // appears.
      co_await NextFrame{};
      continue;
    }
    ShowReading(*npc);
    // npc is not touched after this wait; the next round looks it up afresh. A settle time of 0.5
    // makes 1.5 seconds plus a frame between readings.
    co_await Wait{1.0};
    if (const double settle = EndReading(); settle > 0) co_await Wait{settle};
    co_await NextFrame{};
  }
  SetTextNotFound();
}

const GameData* ItemMeasure::Bounds() { return GameManager::Instance ? GameManager::Instance->gameData.get() : nullptr; }

void ItemMeasure::ShowVerdict(bool normal) {
  if (Text* t = textDetail.get()) {
    t->text = normal ? "Normal" : "Tidak Normal";
    SetColor(*t, normal ? colorGreen : colorRed);
  }
}

void ItemMeasure::SetTextNotFound() {
  if (Text* t = Reading().get()) {
    t->text = "---";
    SetColor(*t, colorDefault);
  }
  if (Text* t = textDetail.get()) {
    t->text = "Tidak Terdeteksi";
    SetColor(*t, colorDefault);
  }
}

void ItemMeasure::SetColor(Text& text, const Color& color) { text.color = color; }

}  // namespace jm
