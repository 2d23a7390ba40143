#pragma once
// One visitor of the pool. Walking and judging come with the visitor work; the
// verdict it was given is kept here.
#include "npc/NpcData.h"
#include "platform/core/Component.h"

namespace jm {

class NpcController : public platform::CloneableComponent<NpcController> {
 public:
  NpcData npcData;
  NpcAction playerGuessNpc = NpcAction::Quit;
  bool hasGuess = false;

  void PlayerGuess(NpcAction type);
};

}  // namespace jm
