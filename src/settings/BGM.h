#pragma once
// A named music playlist: one of its clips plays at a time, chosen at random.
#include <string>
#include <vector>

namespace jm::platform {
class AudioClip;
}

namespace jm {

struct BGM {
  std::string name;
  std::vector<const platform::AudioClip*> clip;
};

}  // namespace jm
