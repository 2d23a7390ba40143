/*
 * Shows the visitor's temperature with a random error, to one decimal place.
 */
#include "items/ItemTemperature.h"

#include <fmt/format.h>

#include "npc/NpcController.h"
#include "platform/ui/Text.h"
#include "shift/GameData.h"
#include "shift/Helper.h"

namespace jm {

using namespace jm::platform;

void ItemTemperature::ShowReading(const NpcController& npc) {
  const float truth = npc.npcData.npcTemperature;
  const float shown = truth + Helper::RandomValue(minModifier, maxModifier);
  if (Text* t = textTemperature.get()) t->text = fmt::format("{:.1f}°", shown);
  const GameData* bounds = Bounds();
  // The verdict uses the true temperature, so a shown value just past a bound can still count as
  // normal.
  ShowVerdict(bounds && bounds->IsNormalTemperature(truth));
}

}  // namespace jm
