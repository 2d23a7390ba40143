#include "npc/NpcController.h"

namespace jm {

void NpcController::PlayerGuess(NpcAction type) {
  playerGuessNpc = type;
  hasGuess = true;
}

}  // namespace jm
