#pragma once
// What a visitor is and how it reads on the tools; drawn anew on every visit.
#include <cstdint>
#include <string>

#include "npc/NpcEnums.h"

namespace jm {

class NpcData {
 public:
  std::string npcName;
  NpcGender npcGender = NpcGender::Man;
  NpcType npcType = NpcType::Normal;
  NpcState npcState = NpcState::Start;
  float npcTemperature = 0;
  std::int32_t npcPulse = 0;
  float npcPitch = 1;

  bool IsHaunted() const;
};

}  // namespace jm
