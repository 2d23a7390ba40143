#pragma once
// A named sound effect: one of its clips plays on each request.
#include <string>
#include <vector>

namespace jm::platform {
class AudioClip;
}

namespace jm {

struct SFX {
  std::string name;
  std::vector<const platform::AudioClip*> clip;
  float volume = 1;  // scale of each play, 0 to 1
};

}  // namespace jm
