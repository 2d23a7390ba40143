/*
 * Picks the gender's list, then a random index into it; the empty check comes first, as no index
 * would be valid.
 */
#include "dialog/NpcVoice.h"

#include "platform/core/Random.h"

namespace jm {

const platform::AudioClip* NpcVoice::GetVoice(NpcGender npcGender) const {
  const auto& takes = IsMan(npcGender) ? manVoice : girlVoice;
  if (takes.empty()) return nullptr;
  return takes[static_cast<std::size_t>(platform::Random::Shared().Range(0, static_cast<int>(takes.size())))];
}

}  // namespace jm
