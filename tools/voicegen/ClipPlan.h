#pragma once
// The commands that turn one line into its clip. Every argument is its own argv
// entry; arguments marked as files are resolved inside the clip's work folder, so
// the plan itself (and its stamp) does not depend on where the build tree lives.
#include <cstdint>
#include <string>
#include <vector>

#include "VoiceLine.h"

namespace voicegen {

struct PlanArg {
  std::string value;
  bool isFile = false;
};

struct PlanCommand {
  std::string tool;  // "espeak-ng" or "sox"
  std::vector<PlanArg> args;
};

struct ClipPlan {
  std::vector<PlanCommand> commands;
  std::string finalWav;  // work file whose length is the clip's duration
  std::string clipFile;  // work file holding the finished OGG

  // Speech, then the treatment of the speaker's type, then the OGG encode.
  static ClipPlan For(const VoiceLine& line);
  // Changes whenever the text, the voice or any treatment step changes.
  std::string Stamp() const;
};

}  // namespace voicegen
