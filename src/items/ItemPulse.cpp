/*
 * Shows a pulse reading and animates the display to match. ShowReading writes the text, picks the
 * beating or the flat part and restarts the heartbeat routine, which runs until the tool is no
 * longer in use or the beating part is hidden. EndReading stops it and restores the scale.
 */
#include "items/ItemPulse.h"

#include <fmt/format.h>

#include "npc/NpcController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Text.h"
#include "shift/GameData.h"
#include "shift/Helper.h"

namespace jm {

using namespace jm::platform;

namespace {
TweenService& Tweens() { return TweenService::Of(Engine::Current()); }
}  // namespace

void ItemPulse::OnCreate() {
  ItemMeasure::OnCreate();
  if (!adaPulse) adaPulse = object().FindChild(kBeatPath);
  if (!gaAdaPulse) gaAdaPulse = object().FindChild(kFlatPath);
}

SceneObject* ItemPulse::BeatingPart() const {
  SceneObject* beat = adaPulse.get();
  return beat ? beat->parent() : nullptr;
}

void ItemPulse::ShowReading(const NpcController& npc) {
  const std::int32_t truth = npc.npcData.npcPulse;
  // No error is added to an absent pulse: a ghost's flat line stays at 0.
  const std::int32_t shown = truth == 0 ? 0 : truth + Helper::RandomValue(minModifier, maxModifier);
  if (Text* t = textPulse.get()) t->text = fmt::format("{} <size=50%>BPM</size>", shown);
  const GameData* bounds = Bounds();
  // Judged on the true pulse, so the random error in the text cannot change the verdict.
  ShowVerdict(bounds && bounds->IsNormalPulse(truth));
  if (SceneObject* o = adaPulse.get()) o->SetActive(truth != 0);
  if (SceneObject* o = gaAdaPulse.get()) o->SetActive(truth == 0);
  StopRoutine(detakJantung);
  detakJantung = StartRoutine(HeartbeatEffect(truth, Vec3(1)));
}

double ItemPulse::EndReading() {
  StopRoutine(detakJantung);
  if (SceneObject* beat = BeatingPart()) {
    // The routine is stopped first, then its running tweens are killed, so neither competes with
    // the return to full scale.
    Tweens().KillAll(*beat);
    Tweens().Scale(*beat, Vec3(1), 0.1);
  }
  return 0.1;
}

Routine ItemPulse::HeartbeatEffect(std::int32_t bpm, Vec3 originalScale) {
  // Seconds per beat: 120 bpm gives 0.5. Values below 2 count as 1, which also avoids dividing by
  // zero.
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
    // Looked up again because the part may be gone after the wait.
    if (SceneObject* b = BeatingPart()) Tweens().Scale(*b, originalScale, interval / 2).SetEase(Ease::InOutSine);
    co_await Wait{interval / 2};
  }
}

void ItemPulse::SetTextNotFound() {
  ItemMeasure::SetTextNotFound();
  if (SceneObject* o = adaPulse.get()) o->SetActive(false);
  if (SceneObject* o = gaAdaPulse.get()) o->SetActive(false);
}

}  // namespace jm
