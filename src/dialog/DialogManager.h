#pragma once
// The visitors' voices. Playing the lines comes with the dialog and audio work;
// the last verdict line asked for is kept.
#include "npc/NpcEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace jm {

class DialogManager : public platform::Component {
 public:
  struct VerdictLine {
    NpcGender gender = NpcGender::Man;
    NpcAction action = NpcAction::Quit;
    float pitch = 1;
    platform::Vec3 position{0};
  };
  VerdictLine lastVerdictLine;
  int verdictLinesAsked = 0;

  void PlaySoundOutQueue(NpcGender gender, NpcAction action, float pitch, const platform::Vec3& soundPos);
};

}  // namespace jm
