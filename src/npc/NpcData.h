#pragma once
// The record every visitor carries: who it is, what it really is, where it is in
// its visit, and the hidden traits the tools measure. SetUpNpc draws a fresh
// person of a given type and gender from the shared random generator.
#include <string>
#include <vector>

#include "npc/NpcEnums.h"

namespace jm {

class NpcData {
 public:
  NpcData();

  std::string npcName;
  NpcGender npcGender = NpcGender::Man;
  NpcType npcType = NpcType::Normal;
  NpcState npcState = NpcState::Start;
  float npcTemperature = 0;
  int npcPulse = 0;  // beats per minute; 0 is no pulse
  float npcPitch = 1;
  float minPicth = 0;  // designer-set bounds of the pitch draw
  float maxPicth = 0;
  std::vector<std::string> manName;
  std::vector<std::string> womanName;

  // Identity, then name, pitch, pulse and temperature, drawn in that order.
  void SetUpNpc(NpcType type, NpcGender gender);
  // Clears the visit; gender, pitch, bounds and names stay.
  void ResetData();
  // "Pria " or "Wanita " followed by the type word ("Kesurupan", "Hantu", ...).
  std::string GetNpcTypeString() const;
  // The same, added to the end of `out` (in its room: a kept notice allocates nothing).
  void AppendNpcTypeString(std::string& out) const;
  // Possessed and ghost visitors: the ones holy water hurts.
  bool IsHaunted() const { return npcType == NpcType::Possesed || npcType == NpcType::Ghost; }

  static const std::vector<std::string>& DefaultManNames();
  static const std::vector<std::string>& DefaultWomanNames();

 private:
  void DrawTraits();
};

}  // namespace jm
