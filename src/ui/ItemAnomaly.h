#pragma once
// One sign of trouble on the anomaly board: what the player sees or hears, and
// the visitor type it points to. Authored in data/anomalies.json.
#include <string>

#include "npc/NpcEnums.h"

namespace jm {

struct ItemAnomaly {
  std::string anomalyName;  // may carry rich text: the sign, then how to read it
  NpcType anomalyType = NpcType::Normal;
  std::string anomalyIcon;  // sprite name
};

}  // namespace jm
