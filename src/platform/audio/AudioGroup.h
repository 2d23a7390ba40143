#pragma once
// A mixer group ("Music", "SFX", ...): every source names one, and its volume
// and mute apply on top of the source's own.
#include <string>

namespace jm::platform {

struct AudioGroup {
  std::string name;
  float volume = 1;  // 0 to 1
  bool muted = false;
};

}  // namespace jm::platform
