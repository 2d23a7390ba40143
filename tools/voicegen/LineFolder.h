#pragma once
// Reads every *.json file of the dialog folder and collects its "lines".
#include <filesystem>
#include <string>
#include <vector>

#include "VoiceLine.h"

namespace voicegen {

struct LineFolder {
  std::vector<VoiceLine> lines;
  std::vector<std::string> errors;  // one readable message per bad file or line

  static LineFolder Read(const std::filesystem::path& folder);
};

}  // namespace voicegen
