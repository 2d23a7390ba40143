/*
 * Turns visitor types, actions and states into text for log lines. No switch has a default, so a
 * number outside the enumeration, such as NpcType 7 made by a cast, falls past the cases to "?".
 */
#include "npc/NpcEnums.h"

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

std::string_view ToString(NpcAction action) {
  switch (action) {
    case NpcAction::Quit: return "Quit";
    case NpcAction::Ruqyah: return "Ruqyah";
    case NpcAction::Grave: return "Grave";
  }
  return "?";
}

std::string_view ToString(NpcState state) {
  switch (state) {
    case NpcState::Start: return "Start";
    case NpcState::Waiting: return "Waiting";
    case NpcState::Quit: return "Quit";
  }
  return "?";
}

}  // namespace jm
