#pragma once
// The sound of the player's steps: on each footstep of the head bob, a step
// on tile under a roof, on dirt under the open sky (a ray straight up from
// the head decides), at a random pitch.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace jm {

class Footsteps : public platform::Component {
 public:
  std::string tileSound = "Walking";
  std::string dirtSound = "Walking Dirt";
  float roofReach = 4;  // metres above the head a roof is looked for

  void OnFirstFrame() override;
  // Plays the step for where the player stands now; returns the sound's name.
  std::string Step();
  bool UnderRoof() const;

 private:
  platform::Connection footstep_;
};

}  // namespace jm
