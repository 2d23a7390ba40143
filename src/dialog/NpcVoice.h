#pragma once
// One answer rendered in a man's and a woman's voice (one or more takes each).
#include <vector>

#include "npc/NpcEnums.h"

namespace jm::platform {
class AudioClip;
}

namespace jm {

class NpcVoice {
 public:
  std::vector<const platform::AudioClip*> manVoice;
  std::vector<const platform::AudioClip*> girlVoice;

  // A take drawn uniformly for the gender; null when that list is empty.
  const platform::AudioClip* GetVoice(NpcGender npcGender) const;
};

}  // namespace jm
