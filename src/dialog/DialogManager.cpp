#include "dialog/DialogManager.h"

namespace jm {

void DialogManager::PlaySoundOutQueue(NpcGender gender, NpcAction action, float pitch,
                                      const platform::Vec3& soundPos) {
  lastVerdictLine = {gender, action, pitch, soundPos};
  ++verdictLinesAsked;
}

}  // namespace jm
