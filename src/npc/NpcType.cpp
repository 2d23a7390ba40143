/*
 * Gives each visitor type its member name for log lines; a value outside the enumeration gives
 * "?".
 */
#include "npc/NpcType.h"

namespace jm {

std::string_view ToString(NpcType type) {
  switch (type) {
    case NpcType::Normal: return "Normal";
    case NpcType::Possesed: return "Possesed";
    case NpcType::Suspicius: return "Suspicius";
    case NpcType::Ghost: return "Ghost";
  }
  return "?";
}

}  // namespace jm
