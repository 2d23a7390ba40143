#include "npc/NpcData.h"

namespace jm {

bool NpcData::IsHaunted() const { return npcType == NpcType::Possesed || npcType == NpcType::Ghost; }

}  // namespace jm
