#pragma once
// Runs the built voice generator as a child process with a chosen PATH.
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace jm::test {

using VoicegenResult = ProcessResult;

inline VoicegenResult RunVoicegen(const std::vector<std::string>& args, const std::string& path = "/usr/bin:/bin") {
  return RunProcess(JM_VOICEGEN_EXECUTABLE, args, 600, {"PATH=" + path});
}

}  // namespace jm::test
