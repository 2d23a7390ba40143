/*
 * Maps each verdict to a string literal, so the returned view never dangles.
 */
#include "npc/NpcAction.h"

namespace jm {

std::string_view ToString(NpcAction action) {
  switch (action) {
    case NpcAction::Quit: return "Quit";
    case NpcAction::Ruqyah: return "Ruqyah";
    case NpcAction::Grave: return "Grave";
  }
  // Reached only by a value outside the enum.
  return "?";
}

}  // namespace jm
