#pragma once
// One spoken line as the generator sees it: who says it and what is said.
#include <string>

namespace voicegen {

struct VoiceLine {
  std::string id;      // also the clip's file stem
  std::string gender;  // "man" or "woman"
  std::string type;    // "normal", "suspicious", "possessed" or "ghost"
  std::string text;
};

}  // namespace voicegen
