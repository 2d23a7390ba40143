/*
 * Turns what the camera points at into a noisy spirit reading. Activation starts Scan, which at
 * each interval asks Sensed for a visitor, adds fresh noise to the steady trace from TraceOf and
 * shows the result, or shows the empty text. Traces are remembered per visitor, so looking away
 * and back does not redraw them.
 */
#include "items/ScannerMaskView.h"

#include <algorithm>

#include <fmt/format.h>

#include "items/ItemHolder.h"
#include "npc/NpcController.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shift/Helper.h"

namespace jm {

using namespace jm::platform;

void ScannerMaskView::OnActivated() {
  lastLevel_ = -1;
  StartRoutine(Scan());
}

// The ranges overlap: 58 can come from the first or the second, 30 from the second or the last.
int ScannerMaskView::DrawTrace(NpcType type) {
  switch (type) {
    case NpcType::Possesed:
    case NpcType::Ghost:
      return Helper::RandomValue(55, 96);
    case NpcType::Suspicius:
      return Helper::RandomValue(25, 61);
    default:
      return Helper::RandomValue(5, 41);
  }
}

const char* ScannerMaskView::WordFor(int level) {
  // Tested from the top down: 60 is "Kuat", 59 and 35 are "Samar", 34 is "Tidak Ada".
  if (level >= kStrong) return "Kuat";
  if (level >= kFaint) return "Samar";
  return "Tidak Ada";
}

int ScannerMaskView::TraceOf(const NpcController& npc) {
  // Visitors are pooled: a new name on the same visitor is a new visit.
  for (Seen& s : seen_)
    if (s.npc.get() == &npc) {
      if (s.name != npc.npcData.npcName) {
        s.name = npc.npcData.npcName;
        s.trace = DrawTrace(npc.npcData.npcType);
      }
      return s.trace;
    }
  seen_.push_back({const_cast<NpcController*>(&npc), npc.npcData.npcName, DrawTrace(npc.npcData.npcType)});
  return seen_.back().trace;
}

NpcController* ScannerMaskView::Sensed() const {
  const ItemHolder* p = ItemHolder::holder;
  // The main camera and default mask serve only when there is no holder; a holder without a camera
  // senses nothing.
  const Camera* cam = p ? p->mainCam.get() : Camera::Main();
  RaycastHit hit;
  if (!cam || !Helper::PerformRaycast(*cam, hit, range, p ? p->npcLayer : Layers::kDefaultRaycastMask)) return nullptr;
  if (!hit.collider || !hit.collider->object().CompareTag("Npc")) return nullptr;
  return hit.collider->object().GetComponentInParent<NpcController>();
}

Routine ScannerMaskView::Scan() {
  while (true) {
    if (const NpcController* npc = Sensed()) {
      const int noise = Helper::RandomValue(-kNoise, kNoise + 1);
      // The clamp keeps a percentage: a trace of 95 with noise 10 shows 100, not 105.
      Show(std::clamp(TraceOf(*npc) + noise, 0, 100));
    } else {
      ShowNothing();
    }
    co_await Wait{interval};
  }
}

void ScannerMaskView::ShowNothing() {
  lastLevel_ = -1;
  if (Text* t = textReading.get()) t->text = "Jejak Gaib: --";
  if (Text* t = textWord.get()) t->text = "Arahkan ke pengunjung";
  if (Image* b = bar.get()) b->fillAmount = 0;
}

void ScannerMaskView::Show(int level) {
  lastLevel_ = level;
  if (Text* t = textReading.get()) t->text = fmt::format("Jejak Gaib: {}%", level);
  if (Text* t = textWord.get()) t->text = WordFor(level);
  if (Image* b = bar.get()) b->fillAmount = static_cast<float>(level) / 100.0f;
}

}  // namespace jm
