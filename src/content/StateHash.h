#pragma once
// A digest of the game in progress, so that two runs can be seen to be the
// same game frame by frame: the day and the clock, the money and the night's
// tallies, the items owned, every visitor's state and position, the player's
// position and the shared random generator. Positions are rounded to
// centimetres and the clock to game minutes, so that every build (optimised or
// sanitized) gives the same digest for the same game.
#include <cstdint>
#include <string>

namespace jm::platform {
class Scene;
}

namespace jm {

class StateHash {
 public:
  static std::uint64_t Of(const platform::Scene& scene);
  // The digest as the log shows it: 16 hexadecimal digits.
  static std::string Text(std::uint64_t hash);
};

}  // namespace jm
