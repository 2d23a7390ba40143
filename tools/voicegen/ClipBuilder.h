#pragma once
// Builds one clip from its plan in a private work folder and moves the finished
// OGG into the output folder (a rename, so a clip file is never half written).
#include <filesystem>
#include <map>
#include <string>

#include "ClipPlan.h"

namespace voicegen {

struct BuiltClip {
  bool ok = false;
  double duration = 0.0;  // seconds
  std::string error;      // why it failed, with the tool's own message
};

class ClipBuilder {
 public:
  ClipBuilder(std::map<std::string, std::filesystem::path> tools, std::filesystem::path workRoot)
      : tools_(std::move(tools)), workRoot_(std::move(workRoot)) {}

  BuiltClip Build(const std::string& id, const ClipPlan& plan, const std::filesystem::path& target) const;

  // Length of a PCM WAV file in seconds, or a negative value when it is not one.
  static double WavSeconds(const std::filesystem::path& wav);

 private:
  std::map<std::string, std::filesystem::path> tools_;
  std::filesystem::path workRoot_;
};

}  // namespace voicegen
